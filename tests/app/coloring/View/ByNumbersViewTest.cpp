// By-numbers overlays and number labels drawn for real: highlights with their own materials,
// the dissolve and the replay, and labels reading their palette numbers over their layers.
#include <gtest/gtest.h>

#include "ColoringViewSupport.hpp"
#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/View/ByNumbersFrontMeshesManager.hpp"
#include "app/coloring/View/NumbersManager.hpp"
#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/coloring/View/FrontMeshesBatch.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace ColoringViewTest;
using RenderTest::Rgb;
using Tintora::Utils::SvgUtils;

namespace {

const std::string kHighlight = "_Highlight";

// Three layers: two red, one blue; layer 2 sits away from the others.
VectorAsset Picture3() {
    // Rects are x, y, width, height, so the centres the tests tap and sample are (-2.5, -2.5),
    // (1.5, -2.5) and (-2.5, 2.5). The fills matter because ByNumbersData groups layers by colour:
    // red yields layers 0 and 1, blue yields layer 2.
    VectorAsset a = Picture({Rect(-4, -4, 3, 3), Rect(0, -4, 3, 3), Rect(-4, 1, 3, 3)});
    a.layers[0].shapes[0].fill = kRed;
    a.layers[1].shapes[0].fill = kRed;
    a.layers[2].shapes[0].fill = kBlue;
    return a;
}

class ByNumbersView : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Tweens::Reset();
        // Marked counts whatever is not white, so the page behind the white overlays has to be
        // white as well.
        camera->backgroundColor = Color::white();
        // The flag is static and outlives the test, so its value is kept here and put back in
        // TearDown.
        saved = SvgUtils::useOnlyFreeMode;
        SvgUtils::useOnlyFreeMode = false;
        meshes = GameObject::Create("FrontMeshesManager")->AddComponent<ByNumbersFrontMeshesManager>();
    }
    void TearDown() override {
        // Tweens and routines are static state too; without the resets, an animation a test leaves
        // unfinished could run on into the next one.
        World::Get().Shutdown();
        Tweens::Reset();
        Routines::Reset();
        SvgUtils::useOnlyFreeMode = saved;
        RenderFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Pixels of the 100x100 shot inside a world rectangle that are not white.
    static int Marked(const Image& shot, Rect r) {
        int n = 0;
        // At orthographic size 5 the view is 10 units high, so a pixel is 0.1 unit and the 0.05
        // offset lands on pixel centres. A 3 x 3 layer gives about 900 samples. Blue is not
        // tested: a pure yellow mark would go uncounted.
        for (float y = r.yMin() + 0.05f; y < r.yMax(); y += 0.1f)
            for (float x = r.xMin() + 0.05f; x < r.xMax(); x += 0.1f)
                if (AtWorld(shot, x, y).r < 240 || AtWorld(shot, x, y).g < 240) ++n;
        return n;
    }
    ByNumbersFrontMeshesManager* meshes = nullptr;
    bool saved = true;
};

}  // namespace

TEST_F(ByNumbersView, DissolveEndAndReplayStep) {
    // The end value grows with the tap's distance from the centre of the uv square: 0.6 at the
    // centre, 0.8 a quarter off on one axis, 1 at a border or corner, where the dissolve has the
    // furthest to reach.
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::DissolveEnd({0.5f, 0.5f}), 0.6f);
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::DissolveEnd({0.0f, 0.0f}), 1.0f);
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::DissolveEnd({1.0f, 0.75f}), 1.0f);
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::DissolveEnd({0.75f, 0.5f}), 0.8f);
    // The step between replayed taps is capped at 0.25 s, which 1 and 8 both hit. At 40 it shrinks
    // to 0.1 s, so the starts spread over about 4 s and stay within the five seconds of the call
    // back.
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::ReplayStep(8), 0.25f);
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::ReplayStep(40), 0.1f);
    EXPECT_FLOAT_EQ(ByNumbersFrontMeshesManager::ReplayStep(1), 0.25f);
}

TEST_F(ByNumbersView, HighlightedLayersGetTheirOwnMaterialsAndStripesWhileTheRestStayBatched) {
    const VectorAsset asset = Picture3();
    ByNumbersData data(asset.layers, ByNumbersPaletteColors(2), -1, nullptr);
    meshes->Init(asset, nullptr);
    EXPECT_EQ(Marked(Shot(), Rect(-4, -4, 8, 8)), 0);  // idle white overlays: nothing shows

    // The highlight calls take a list by pointer and currentHighlight() returns that same pointer,
    // so the list must stay alive as long as it is highlighted. This one is a reference into data.
    const std::vector<int>& red = data.GetCurrentLayersById(0);
    meshes->HighlightLayers(&red);
    EXPECT_TRUE(meshes->HasOwnMaterial(0));
    EXPECT_TRUE(meshes->HasOwnMaterial(1));
    EXPECT_FALSE(meshes->HasOwnMaterial(2));
    EXPECT_NE(meshes->FrontMeshes[0].Material, meshes->FrontMeshes[1].Material);
    EXPECT_EQ(meshes->FrontMeshes[2].Material, meshes->FrontMeshes[2].Material);
    // "_PatternScale": the layer's larger side times the scale factor.
    EXPECT_FLOAT_EQ(meshes->GetFloat(0, ByNumbersFrontMeshesManager::PatternScale), 3.0f);
    Frames(18);  // 0.3 s of the 0.6 s
    // Half the time has passed, yet the value must already be above 0.5: the fade is eased and
    // runs ahead of a linear one.
    const float halfway = meshes->GetFloat(0, kHighlight);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 1.0f);
    meshes->HighlightLayers(&red);  // the very list again: nothing restarts
    Frames(1);
    // A restarted fade would have dropped back to near 0 in this one frame.
    EXPECT_GE(meshes->GetFloat(0, kHighlight), halfway);
    // 18 + 1 + 30 frames are about 0.82 s, past the 0.6 s of the fade.
    Frames(30);
    EXPECT_FLOAT_EQ(meshes->GetFloat(0, kHighlight), 1.0f);
    const Image lit = Shot();
    EXPECT_GT(Marked(lit, Rect(-4, -4, 3, 3)), 50);  // grey stripes over the white layer
    EXPECT_EQ(Marked(lit, Rect(-4, 1, 3, 3)), 0);
    {
        // Close up, five stripes a world unit: dark and light bands, not a grey fill.
        camera->transform()->SetPosition({-2.5f, -2.5f, -20});
        camera->orthographicSize = 1.5f;
        const Image close = Shot();
        // The view is now 3 units high and filled by layer 0, so some 15 stripes cross the 100
        // pixels. Each band must take a fifth of the 10,000 pixels; an even grey would leave both
        // counts at 0.
        int dark = 0, light = 0;
        for (int y = 0; y < close.height; ++y)
            for (int x = 0; x < close.width; ++x) {
                const int r = RenderTest::At(close, x, y).r;
                dark += r < 160;
                light += r > 240;
            }
        EXPECT_GT(dark, 2000);
        EXPECT_GT(light, 2000);
        // Marked and the later samples rely on the 10-unit view, so the camera goes back first.
        camera->transform()->SetPosition({0, 0, -20});
        camera->orthographicSize = 5.0f;
    }

    // Removal returns the layers to the shared material and also forgets the list, which is why
    // the same pointer is accepted again below, unlike the repeated call above.
    meshes->RemoveCurrentHighlight();
    EXPECT_FALSE(meshes->HasOwnMaterial(0));
    EXPECT_EQ(meshes->FrontMeshes[0].Material, meshes->FrontMeshes[2].Material);
    EXPECT_EQ(Marked(Shot(), Rect(-4, -4, 8, 8)), 0);
    meshes->HighlightLayers(&red);  // after the removal the same list highlights again
    EXPECT_TRUE(meshes->HasOwnMaterial(0));

    LogCapture log;
    // Index 9 is past the three layers: it is only logged, and layer 2 in the same list still
    // turns grey. Switching to this list also releases layer 0 from the red highlight.
    const std::vector<int> odd{2, 9};
    meshes->HighlightLayersAsGray(&odd);
    EXPECT_FALSE(meshes->HasOwnMaterial(0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Something went wrong on HighlightFrontMeshes at 9"));
    Frames(40);
    const Rgb grey = AtWorld(Shot(), -2.5f, 2.5f);
    EXPECT_LT(grey.r, 215);
    EXPECT_EQ(grey.r, grey.b);
    meshes->HighlightLayersRandom(&odd);
    EXPECT_EQ(meshes->currentHighlight(), &odd);
}

TEST_F(ByNumbersView, DissolveFromATapRevealsThenHidesTheMeshAndTakesTheFinishColour) {
    const VectorAsset asset = Picture3();
    meshes->Init(asset, nullptr);
    meshes->SetColorToMesh(0, Color(kGreen));
    meshes->AnimateDissolve(0, {-2.5f, -2.5f}, kBlue, false);  // the centre: ends at 0.6
    EXPECT_TRUE(meshes->HasOwnMaterial(0));
    Frames(3);
    const float early = meshes->GetDessolveFrontMesh(0);
    EXPECT_GT(early, 0.0f);
    // 33 frames in all, 0.55 s, are enough for the dissolve to finish. It stops at 0.6, not 1, and
    // the mesh object is then switched off.
    Frames(30);
    EXPECT_FLOAT_EQ(meshes->GetDessolveFrontMesh(0), 0.6f);
    EXPECT_TRUE(meshes->IsLayerHidden(0));
    EXPECT_FALSE(meshes->FrontMeshes[0].MeshObject->activeSelf());
    EXPECT_EQ(Marked(Shot(), Rect(-4, -4, 3, 3)), 0);

    // A second Init starts from the saved state alone: layer 2, marked as coloured, is hidden at
    // once without an animation, while layer 0, hidden by the dissolve above, is back.
    ByNumbersPreservationData state(-1, 3);
    state.MarkAsColored(2, {-2.5f, 2.5f}, 0);
    meshes->Init(asset, &state);
    EXPECT_TRUE(meshes->IsLayerHidden(2));
    EXPECT_FALSE(meshes->IsLayerHidden(0));
}

TEST_F(ByNumbersView, ReplayStartsEachLayerByItsTapIdAndCallsBackAfterFiveSeconds) {
    const VectorAsset asset = Picture3();
    meshes->Init(asset, nullptr);
    ByNumbersPreservationData state(-1, 3);
    // Tap ids follow the order of the MarkAsColored calls, not the layer index, so layer 2 is
    // replayed before layer 0.
    state.MarkAsColored(2, {-4, 1}, -1);         // tap 0, from the corner: ends at 1
    state.MarkAsColored(0, {-2.5f, -2.5f}, -1);  // tap 1
    bool done = false;
    meshes->ReproduceColoring(state, [&] { done = true; });
    // Replayed layers drop their pattern, while layer 1, which was never tapped, stays on the
    // shared material.
    EXPECT_EQ(meshes->GetFloat(2, ByNumbersFrontMeshesManager::PatternAlpha), 0.0f);
    EXPECT_FALSE(meshes->HasOwnMaterial(1));
    Frames(12);  // 0.2 s: tap 0 has started (0.1 s), tap 1 waits till 0.35 s
    EXPECT_GT(meshes->GetDessolveFrontMesh(2), 0.0f);
    EXPECT_EQ(meshes->GetDessolveFrontMesh(0), 0.0f);
    // 24 frames are 0.4 s, just past the second start at 0.1 + 0.25 = 0.35 s.
    Frames(12);
    EXPECT_GT(meshes->GetDessolveFrontMesh(0), 0.0f);
    // This makes 1.4 s: the dissolves are over, but the call back still waits. The next 240 frames
    // bring the clock to 5.4 s, past its five seconds.
    Frames(60);
    EXPECT_TRUE(meshes->IsLayerHidden(2));
    EXPECT_FALSE(done);
    Frames(60 * 4);
    EXPECT_TRUE(done);

    bool stopped = false;
    // This call back would turn done back to false, so done staying true shows that it never ran.
    meshes->ReproduceColoring(state, [&] { done = false; });
    Frames(2);
    // Stopped after two frames, before the first start at 0.1 s. The stop calls its own call back
    // before returning and sets layer 2 straight to its end value of 1, without marking the layer
    // as hidden.
    meshes->StopReproduceColoring(state, [&] { stopped = true; });
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(meshes->GetDessolveFrontMesh(2), 1.0f);
    EXPECT_FALSE(meshes->IsLayerHidden(2));
    Frames(60 * 6);
    EXPECT_TRUE(done);  // the replay's own call back was stopped with it

    // The replay had put this alpha at 0 for layer 2; after RefreshAlpha the layer reads the
    // shared material's value again.
    meshes->meshMaterial->SetFloat(ByNumbersFrontMeshesManager::PatternAlpha, 0.4f);
    meshes->RefreshAlpha();
    EXPECT_FLOAT_EQ(meshes->GetFloat(2, ByNumbersFrontMeshesManager::PatternAlpha), 0.4f);
}

TEST_F(ByNumbersView, LabelsReadTheirPaletteNumbersInPaletteOrderOverTheirLayers) {
    const VectorAsset asset = Picture3();
    ByNumbersPaletteColors info;
    // Each entry is a colour id, and its place in the list plus one is the printed number: id 1,
    // blue, comes first and prints "1".
    info.colors = {ColorInfo(1), ColorInfo(0)};  // blue is number 1, red number 2
    ByNumbersData data(asset.layers, info, -1, nullptr);
    NumbersData numbers(3);
    numbers.data[0] = {{-2.5f, -2.5f}, 2.0f};
    numbers.data[1] = {{1.5f, -2.5f}, 2.0f};
    numbers.data[2] = {{-2.5f, 2.5f}, 2.0f};
    auto* manager = GameObject::Create("NumbersManager")->AddComponent<NumbersManager>();
    manager->Init(&numbers, data);
    // Labels are indexed by layer, while their object names count in palette order: layer 2 gives
    // "0", then the red layers 0 and 1 give "1" and "2".
    const auto& labels = manager->GetNumbers();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2]->gameObject()->name(), "0");  // palette order, not layer order
    EXPECT_EQ(labels[2]->text, "1");
    EXPECT_EQ(labels[0]->gameObject()->name(), "1");
    EXPECT_EQ(labels[0]->text, "2");
    EXPECT_EQ(labels[1]->gameObject()->name(), "2");
    // Depth -5 puts the label between the camera at -20 and the layers at 0.
    EXPECT_EQ(labels[1]->transform()->localPosition(), Vector3(1.5f, -2.5f, -5.0f));
    EXPECT_EQ(labels[1]->size, Vector2(2.0f, 2.0f));
    const Image shot = Shot();
    for (const auto& n : numbers.data)
        EXPECT_GT(Marked(shot, Rect(n.position.x - 1, n.position.y - 1, 2, 2)), 20) << n.position.x;

    // The argument is a place in the palette, not a colour id: place 1 holds red here, so the
    // labels of layers 0 and 1 light up and blue's does not.
    manager->HighlightNumbers(&data.GetCurrentLayersById(1));
    EXPECT_EQ(Color32(labels[0]->color), ColoringConsts::NumberHighlightColor32);
    EXPECT_EQ(Color32(labels[2]->color), ColoringConsts::NumberDefaultColor32);
    manager->RemovePreviousHighlight();
    EXPECT_EQ(Color32(labels[0]->color), ColoringConsts::NumberDefaultColor32);

    manager->UpdateNumbersVisible(2.0f);  // exactly the width: stays
    EXPECT_TRUE(labels[0]->gameObject()->activeSelf());
    // Labels narrower than the given width are switched off; these are 2 wide.
    manager->UpdateNumbersVisible(2.5f);
    EXPECT_FALSE(labels[0]->gameObject()->activeSelf());
    manager->UpdateNumbersVisible(0.0f);

    // Moving the manager away from the origin: the file keeps positions relative to it.
    manager->transform()->SetPosition({1, 1, 0});
    // The world position is the label's own plus the manager's: (1.5, -2.5) + (1, 1). An index
    // without a label gives the zero vector.
    EXPECT_EQ(manager->GetNumberPosition(1), Vector3(2.5f, -1.5f, -5.0f));
    EXPECT_EQ(manager->GetNumberPosition(7), Vector3());
    // The slot is emptied but the others keep their index, so layer 1 is warned about below
    // instead of shifting layer 2 down.
    manager->RemoveNumber(1);
    LogCapture log;
    const std::vector<int> all{0, 1, 2};
    manager->HighlightNumbers(&all);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Something went wrong on HighlightNumbers at 1"));
    const NumbersData written = manager->CollectNumbersData(info);
    // Equal although the manager has moved, because positions are collected relative to it.
    EXPECT_EQ(written.data[0], numbers.data[0]);
    EXPECT_EQ(written.data[1], numbers.data[1]);  // no label any more: the entry as it was read
    EXPECT_EQ(written.info, info);

    // One entry covers layer 0 only. Layer 2 comes first in palette order, so it is warned about
    // and its slot stays empty.
    NumbersData shorter(1);
    LogCapture warned;
    manager->RemoveAllNumbers();
    manager->Init(&shorter, data);
    EXPECT_TRUE(warned.Contains(LogLevel::Warning, "Layers length more than numbers, id = 2"));
    EXPECT_FALSE(manager->GetNumbers()[2]);
}
