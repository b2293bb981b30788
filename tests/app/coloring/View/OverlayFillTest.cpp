// Overlay fills drawn for real: the gradient grows out of the tap point, the back shows the
// previous colour meanwhile, a second tap or an undo mid-fill ends as the data holds it, a saved
// state shows at once, and the replay keeps its pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ColoringViewSupport.hpp"
#include "app/coloring/View/FrontMeshesBatch.hpp"
#include "engine/render/MeshFilter.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringViewTest;
using RenderTest::Near;
using RenderTest::Rgb;

namespace {

// kGreenGreen and kBlueBlue have equal ends, so a finished fill is one exact colour at every point
// and can be compared with EXPECT_EQ. kRedBlue changes with the distance from the tap, so its
// pixels are checked by range with Reddish and Bluish.
const GradientColor kRedBlue{kRed, kBlue};
const GradientColor kGreenGreen{kGreen, kGreen};
const GradientColor kBlueBlue{kBlue, kBlue};
constexpr Rgb kWhite{255, 255, 255};

// Layer 0: 8 x 4 in the middle; layer 1: 3 x 2 above it.
VectorAsset TwoLayers() { return Picture({Rect(-4, -2, 8, 4), Rect(-4, 2.5f, 3, 2)}); }

// The two ranges leave a gap, so a pixel from the middle of the gradient passes neither. A plain
// mix with 20% blue is about (204, 0, 51) and counts as reddish; with 40% blue it is about (153,
// 0, 102) and is neither reddish nor bluish.
bool Reddish(Rgb c) { return c.r > 180 && c.g < 60 && c.b < 80; }
bool Bluish(Rgb c) { return c.b > 150 && c.g < 60 && c.r < 110; }

// Counts the back meshes that are switched on over all layers, by child name. A layer without a
// mesh object is skipped, and an inactive back mesh does not count, so a finished fill may hide
// its back mesh or remove it.
int BackMeshes(const FreeModeFrontMeshesManager& m) {
    int n = 0;
    for (const auto& f : m.FrontMeshes)
        if (GameObject* go = f.MeshObject.get())
            for (Transform* c : go->transform()->children())
                if (c->gameObject()->activeSelf() && c->gameObject()->name() == "mesh_back") ++n;
    return n;
}

}  // namespace

// The unit square is laid over a square as wide as the shape's longer side and centred on the
// shape, so a gradient keeps its proportions. The 2 x 1 layer at (3, 7) gets the square from (3,
// 6.5) to (5, 8.5), which puts its lower left corner at v = 0.5 / 2 = 0.25. The 1 x 2 layer is
// centred across instead and starts at u = 0.25.
TEST_F(OverlayFixture, MeshesMapEachLayersBoundingSquareOntoTheUnitSquare) {
    meshes->Init(Picture({Rect(3, 7, 2, 1), Rect(-1, -1, 1, 2)}), nullptr);
    ASSERT_EQ(meshes->MeshCount(), 2);
    EXPECT_EQ(meshes->FrontMeshes[0].LowerLeftUvs, Vector2(0, 0.25f));
    EXPECT_EQ(meshes->FrontMeshes[1].LowerLeftUvs, Vector2(0.25f, 0));
    EXPECT_EQ(meshes->FrontMeshes[0].MeshObject->name(), "0_front");
    EXPECT_EQ(meshes->FrontMeshes[0].MeshObject->transform()->localPosition().z, -5.0f);
    const auto& mesh = *meshes->FrontMeshes[0].MeshObject->GetComponent<MeshFilter>()->sharedMesh();
    // The shape's four corners, then its fringe's outer points on the same positions.
    ASSERT_EQ(mesh.uv().size(), 8u);
    ASSERT_EQ(mesh.vertices().size(), 8u);
    EXPECT_EQ(mesh.uv()[0], Vector2(0, 0.25f));  // (3, 7)
    EXPECT_EQ(mesh.uv()[2], Vector2(1, 0.75f));  // (5, 8)
    // Taps and vertices must go through the same mapping, the fringe included, or a gradient would
    // start beside the point that was tapped.
    for (size_t i = 0; i < 8; ++i) {
        const Vector3 v = mesh.vertices()[i];
        EXPECT_EQ(mesh.uv()[i], meshes->TapUv(0, {v.x, v.y})) << i;
    }
    EXPECT_EQ(meshes->TapUv(0, {4, 7.5f}), Vector2(0.5f, 0.5f));
}

// Follows one layer through a fill: out of the shared material and the batch while it grows, and
// back into both when it is done. The neighbour keeps the shared material and stays invisible
// throughout.
TEST_F(OverlayFixture, IdleOverlaysShareOneMaterialAndAnAnimatingOneHasItsOwn) {
    meshes->Init(TwoLayers(), nullptr);
    auto* r0 = meshes->FrontMeshes[0].MeshObject->GetComponent<MeshRenderer>();
    EXPECT_EQ(meshes->FrontMeshes[0].Material, meshes->FrontMeshes[1].Material);
    EXPECT_FALSE(r0->enabled());                         // drawn with the others in one batch
    EXPECT_EQ(meshes->batch()->VisibleLayerCount(), 0);  // white on white: nothing to draw

    Fill(0, {-3.5f, 0}, kRedBlue);
    EXPECT_TRUE(meshes->IsAnimating(0));
    // The growing layer needs colours and progress of its own. Written into the shared material
    // they would show on the idle layers too.
    EXPECT_NE(meshes->FrontMeshes[0].Material, meshes->FrontMeshes[1].Material);
    EXPECT_TRUE(r0->enabled());
    EXPECT_EQ(meshes->FrontMeshes[0].Material->GetColor(FrontMeshesManager::FirstGradientColor), Color(kRed));

    // Thirty frames are half a second, longer than one fill takes.
    Frames(30);
    EXPECT_EQ(meshes->AnimatingCount(), 0);
    EXPECT_EQ(meshes->FrontMeshes[0].Material, meshes->FrontMeshes[1].Material);
    EXPECT_FALSE(r0->enabled());
    EXPECT_TRUE(meshes->batch()->IsLayerVisible(0));
    EXPECT_FALSE(meshes->batch()->IsLayerVisible(1));
    EXPECT_EQ(meshes->GetGradientFrontMesh(0), kRedBlue);
    // A dissolve value of 1 means fully grown. An undo and a replay must end at 1 as well.
    EXPECT_EQ(meshes->GetDessolveFrontMesh(0), 1.0f);
}

// Samples the same points at 4, 10 and 30 frames. The tap is near the left edge of a layer that
// runs from x = -4 to 4, so the right side is reached last and still shows what lies behind the
// growing disc.
TEST_F(OverlayFixture, FillRevealsTheGradientFromTheTapOutwards) {
    meshes->Init(TwoLayers(), nullptr);
    EXPECT_EQ(AtWorld(Shot(), 0, 0), kWhite);

    Fill(0, {-3.5f, 0}, kRedBlue);
    Frames(4);
    Image shot = Shot();
    EXPECT_PRED1(Reddish, AtWorld(shot, -3.3f, 0));  // near the tap: coloured already
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), kWhite);       // far side: still the back's white
    EXPECT_EQ(AtWorld(shot, -2.5f, 3.5f), kWhite);   // the other layer is untouched
    // Only the filling layer has a back mesh, and only while it fills.
    EXPECT_EQ(BackMeshes(*meshes), 1);

    Frames(6);
    shot = Shot();
    EXPECT_PRED1(Reddish, AtWorld(shot, -3.3f, 0));
    EXPECT_NE(AtWorld(shot, -1.0f, 0), kWhite);  // the disc has grown
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), kWhite);

    Frames(20);
    shot = Shot();
    EXPECT_PRED1(Reddish, AtWorld(shot, -3.3f, 0));   // first colour at the tap
    // Sampled near the upper right corner, about 7.2 units from the tap, where the second colour
    // is strong enough for the blue range.
    EXPECT_PRED1(Bluish, AtWorld(shot, 3.5f, 1.5f));  // second colour far from it
    EXPECT_EQ(BackMeshes(*meshes), 0);
}

// Fills a layer that already has a colour. What lies ahead of the growing disc has to be the old
// green, not the white of an empty layer.
TEST_F(OverlayFixture, BackMeshShowsThePreviousColourWhileTheNewOneGrows) {
    meshes->Init(TwoLayers(), nullptr);
    Fill(0, {0, 0}, kGreenGreen);
    Frames(30);
    const Rgb green{0, 255, 0};
    EXPECT_EQ(AtWorld(Shot(), 3.5f, 0), green);

    Fill(0, {-3.5f, 0}, kBlueBlue);
    Frames(5);
    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -3.3f, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), green);
    Frames(30);
    EXPECT_EQ(AtWorld(Shot(), 3.5f, 0), (Rgb{0, 0, 255}));
}

// The second tap comes three frames into the first fill and from the opposite edge, so the place
// that turns blue first tells which of the two fills is running.
TEST_F(OverlayFixture, SecondTapWhileFillingEndsWithTheSecondColour) {
    meshes->Init(TwoLayers(), nullptr);
    Fill(0, {-3.5f, 0}, kRedBlue);
    Frames(3);
    Fill(0, {3.5f, 0}, kBlueBlue);
    Frames(3);
    // The newest fill is what grows, not the one it cut short.
    EXPECT_EQ(AtWorld(Shot(), 3.3f, 0), (Rgb{0, 0, 255}));
    // The fill that was cut short must not leave its back mesh beside the one of the new fill.
    EXPECT_EQ(BackMeshes(*meshes), 1);

    Frames(30);
    Image shot = Shot();
    // Left edge, middle and right edge: no trace of the red to blue gradient may remain.
    for (float x : {-3.5f, 0.0f, 3.5f}) EXPECT_EQ(AtWorld(shot, x, 0), (Rgb{0, 0, 255})) << x;
    EXPECT_EQ(meshes->GetGradientFrontMesh(0), kBlueBlue);
    // The stored tap has to move with the colour. Keeping the first tap would pair the new
    // gradient with the old centre.
    EXPECT_EQ(meshes->GetTapPositionFrontMesh(0), meshes->TapUv(0, {3.5f, 0}));
    EXPECT_EQ(meshes->AnimatingCount(), 0);
    EXPECT_EQ(BackMeshes(*meshes), 0);
}

TEST_F(OverlayFixture, UndoWhileFillingEndsWithThePreviousState) {
    meshes->Init(TwoLayers(), nullptr);
    Fill(0, {0, 0}, kGreenGreen);
    Frames(30);
    Fill(0, {-3.5f, 0}, kRedBlue);
    Frames(4);
    // Undo is given the tap and the gradient to go back to, not those of the fill being taken
    // away.
    Undo(0, {0, 0}, kGreenGreen);
    Frames(2);
    // Shrinks from where the cut-short fill got to: red near its tap, green beyond.
    Image shot = Shot();
    EXPECT_PRED1(Reddish, AtWorld(shot, -3.5f, 0));
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), (Rgb{0, 255, 0}));

    Frames(30);
    shot = Shot();
    for (float x : {-3.5f, 0.0f, 3.5f}) EXPECT_EQ(AtWorld(shot, x, 0), (Rgb{0, 255, 0})) << x;
    EXPECT_EQ(meshes->GetGradientFrontMesh(0), kGreenGreen);
    EXPECT_EQ(meshes->GetTapPositionFrontMesh(0), meshes->TapUv(0, {0, 0}));
    // The undo shrinks the red disc on screen, yet the layer ends as a complete green fill with
    // the value 1, the same as after an ordinary fill.
    EXPECT_EQ(meshes->GetDessolveFrontMesh(0), 1.0f);
    EXPECT_EQ(BackMeshes(*meshes), 0);
}

TEST_F(OverlayFixture, RestoreShowsTheSavedStateAtOnce) {
    FreeModePreservationData data(2);
    // Holds the colours the layers end with, one for each layer. The tap list is longer, as it
    // still contains the undone tap.
    data.colors = {kRedBlue, kGreenGreen};
    data.taps = {FreeModeTap(0, kRedBlue, {-3.5f, 0}), FreeModeTap(1, kGreenGreen, {-2.5f, 3.5f}),
                 FreeModeTap(0, kBlueBlue, {3.5f, 0})};
    data.currentTapId = 1;  // the last tap was undone
    meshes->Init(TwoLayers(), &data);

    // No frame is run between Init and this picture, so a restore that played an animation would
    // fail here.
    Image shot = Shot();
    EXPECT_PRED1(Reddish, AtWorld(shot, -3.3f, 0));
    EXPECT_PRED1(Bluish, AtWorld(shot, 3.5f, 1.5f));
    EXPECT_EQ(AtWorld(shot, -2.5f, 3.5f), (Rgb{0, 255, 0}));
    // Layer 0 has two taps in the list. Its position must come from tap 0, the last one on that
    // layer up to currentTapId, and not from tap 2 beyond it.
    EXPECT_EQ(meshes->GetTapPositionFrontMesh(0), meshes->TapUv(0, {-3.5f, 0}));
    EXPECT_EQ(meshes->AnimatingCount(), 0);

    // Without data everything is white again and tap positions stay.
    bool done = false;
    meshes->SetTapPositionAndGradientColor(nullptr, [&] { done = true; });
    // The callback has to run inside the call, since no frame has passed since.
    EXPECT_TRUE(done);
    shot = Shot();
    EXPECT_EQ(AtWorld(shot, -3.3f, 0), kWhite);
    EXPECT_EQ(AtWorld(shot, -2.5f, 3.5f), kWhite);
    EXPECT_EQ(meshes->GetTapPositionFrontMesh(0), meshes->TapUv(0, {-3.5f, 0}));
}

namespace {

// n layers of 0.9 x 0.9 on a grid of 1 unit, 10 a row from the bottom left.
VectorAsset Grid(int n) {
    std::vector<Rect> rects;
    for (int i = 0; i < n; ++i)
        rects.emplace_back(-5.0f + static_cast<float>(i % 10), -5.0f + static_cast<float>(i / 10), 0.9f, 0.9f);
    return Picture(rects);
}

}  // namespace

// Runs the replay with few and with many actions because the step between two starts depends on
// their number: 0.1 s for 10 actions and 0.04 s for 100. Each action has a layer of its own, so
// none has to wait for another.
TEST_F(OverlayFixture, ReplayStartsActionsAtItsStepAndEndsInTheSavedState) {
    for (int count : {10, 100}) {
        SCOPED_TRACE(count);
        meshes->Init(Grid(count), nullptr);
        FreeModePreservationData data(count);
        for (int i = 0; i < count; ++i) {
            // The red part counts up with the layer, so two layers with swapped colours would be
            // noticed at the end.
            const GradientColor c{Color32(static_cast<uint8_t>(i), 0, 255, 255), kRed};
            // The tap lands inside its own square. Layer 37 is column 7 of row 3, starts at (2,
            // -2) and is tapped at (2.5, -1.5).
            data.taps.emplace_back(i, c,
                                   Vector2(-4.5f + static_cast<float>(i % 10), -4.5f + static_cast<float>(i / 10)));
            data.userActions.emplace_back(i, data.taps.back(), false);
            data.colors[static_cast<size_t>(i)] = c;
        }
        data.currentTapId = count - 1;

        bool done = false;
        // -1 marks a layer that has not started. An action that is never seen running therefore
        // fails the pace check below.
        std::vector<int> startFrame(static_cast<size_t>(count), -1);
        meshes->ReproduceColoring(data, [&] { done = true; });
        // Looks before it steps, so an action started by ReproduceColoring itself is noted at
        // frame 0. The limit of 600 frames ends the loop if the callback never comes.
        for (int f = 0; f < 600 && !done; ++f) {
            for (int i = 0; i < count; ++i)
                if (startFrame[static_cast<size_t>(i)] < 0 && meshes->IsAnimating(i))
                    startFrame[static_cast<size_t>(i)] = f;
            Frame();
        }
        ASSERT_TRUE(done);
        // 6 frames a step for 10 actions and 2.4 for 100. Starts can only fall on whole frames, so
        // an action due at 2.4 is seen at 2 or 3, which is why the check allows about one frame
        // either way.
        const float framesPerStep = (count == 10 ? 0.1f : 0.04f) * 60.0f;
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(startFrame[static_cast<size_t>(i)], framesPerStep * static_cast<float>(i), 1.01f) << i;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(meshes->GetGradientFrontMesh(i), data.colors[static_cast<size_t>(i)]);
            EXPECT_EQ(meshes->GetDessolveFrontMesh(i), 1.0f);
        }
        EXPECT_EQ(meshes->AnimatingCount(), 0);
        EXPECT_FALSE(meshes->IsReproducing());
    }
}

// Two fills on layer 0, then a fill and its undo on layer 1. Actions on one layer must queue up,
// while the other layer may run beside them.
TEST_F(OverlayFixture, ReplayPlaysActionsOnOneLayerOneAfterAnother) {
    meshes->Init(TwoLayers(), nullptr);
    FreeModePreservationData data(2);
    const FreeModeTap a(0, kRedBlue, {-3.5f, 0}), b(0, kBlueBlue, {3.5f, 0}), c(1, kGreenGreen, {-2.5f, 3.5f});
    data.taps = {a, b, c};
    data.userActions = {UserAction(0, a, false), UserAction(0, b, false), UserAction(1, c, false),
                        UserAction(1, FreeModeTap(1, GradientColor::White(), {0, 0}), true)};
    data.colors = {kBlueBlue, GradientColor::White()};
    // Tap 1 is the last one that counts. Tap 2 was taken back by the final action, so layer 1 ends
    // white.
    data.currentTapId = 1;

    bool done = false;
    meshes->ReproduceColoring(data, [&] { done = true; });
    // The picture starts over: white everywhere.
    EXPECT_EQ(AtWorld(Shot(), -2.5f, 3.5f), kWhite);
    EXPECT_EQ(AtWorld(Shot(), 3.5f, 0), kWhite);
    int maxBackMeshes = 0;
    for (int f = 0; f < 300 && !done; ++f) {
        const auto& ids = meshes->reproducingLayersIDs;
        // A layer listed twice would have two animations writing to the same mesh.
        for (int layer : {0, 1}) EXPECT_LE(std::count(ids.begin(), ids.end(), layer), 1);
        maxBackMeshes = std::max(maxBackMeshes, BackMeshes(*meshes));
        if (f == 12) {  // 0.2 s: the second action on layer 0 waits for the first to end
            EXPECT_EQ(meshes->GetGradientFrontMesh(0), kRedBlue);
        }
        Frame();
    }
    ASSERT_TRUE(done);
    // Two layers with at most one running action each need no more than two back meshes at a time.
    EXPECT_LE(maxBackMeshes, 2);
    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(AtWorld(shot, -2.5f, 3.5f), kWhite);
}

// Cancels three frames into the replay, while the fill is still growing.
TEST_F(OverlayFixture, CancelledReplayShowsTheFinalStateAndRunsItsAction) {
    meshes->Init(TwoLayers(), nullptr);
    FreeModePreservationData data(2);
    const FreeModeTap a(0, kRedBlue, {-3.5f, 0});
    data.taps = {a};
    data.userActions = {UserAction(0, a, false)};
    data.colors = {kRedBlue, GradientColor::White()};
    data.currentTapId = 0;
    // Both callbacks add to one counter. A count of 1 straight after the cancel shows that just
    // one of them has run by then, and the same count thirty frames later shows that the other
    // does not follow late.
    int completions = 0;
    meshes->ReproduceColoring(data, [&] { ++completions; });
    Frames(3);
    meshes->CancelReproducing(data, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(meshes->AnimatingCount(), 0);
    Frames(30);
    EXPECT_EQ(completions, 1);
    Image shot = Shot();
    EXPECT_PRED1(Reddish, AtWorld(shot, -3.3f, 0));
    EXPECT_EQ(BackMeshes(*meshes), 0);
}
