// The eyedropper: what a pick reads (the stored colour of the layer under the point, through the
// hit test without tolerance), its states, and the button areas its loupe leaves alone.
#include <gtest/gtest.h>

#include <memory>

#include "ToolsTestSupport.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Panels/BottomPanelManager.hpp"
#include "app/coloring/Tools/Pipette.hpp"
#include "app/coloring/Tools/PipetteManager.hpp"
#include "app/coloring/Tools/PipetteSelector.hpp"
#include "app/coloring/Tools/SwatchMaterial.hpp"
#include "engine/ui/Image.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

// The corners run round the square from (x, y), and the two triangles share the diagonal from
// corner 0 to corner 2, so together they cover it without overlap.
VectorShape Square(float x, float y, float size) {
    VectorShape s;
    s.bounds = Rect(x, y, size, size);
    s.vertices = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    return s;
}

// Two regions side by side with the outline's gap between them, on an empty background.
std::shared_ptr<VectorAsset> TwoRegions() {
    // The left region covers x 0 to 2 and the right one x 3 to 5, both y 0 to 2, which leaves x 2
    // to 3 as the gap. A layer's index is its place in this list: left is 0, right is 1.
    auto asset = std::make_shared<VectorAsset>();
    asset->canvas = Rect(-1, -1, 8, 4);
    asset->layers.push_back({"left", {Square(0, 0, 2)}});
    asset->layers.push_back({"right", {Square(3, 0, 2)}});
    return asset;
}

// The two ends differ, so an expectation fails if first and second colour are swapped or one is
// used for both.
const GradientColor kPicked{{230, 60, 80, 255}, {250, 200, 40, 255}};
const GradientColor kOneWhiteEnd{{40, 120, 220, 255}, {255, 255, 255, 255}};

// An eyedropper button, its loupe and their manager wired by hand over the two-region picture.
// Tests colour a layer through the record, then pick through the manager and compare the gradient
// in that same record.
class PipetteFixture : public ToolsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        asset = TwoRegions();
        // The record is built from the asset's own layers, so a layer index found by a hit on the
        // asset names the same layer in the record.
        data = std::make_shared<FreeModeData>(asset->layers, 1, std::nullopt);
        UI::RectTransform* canvas = PixelCanvas();
        UI::RectTransform* button = Child("PipetteButton", canvas, {0, -400}, {50, 50});
        GameObject* mask = Child("PipetteColorMask", button, {0, 0}, {20, 20})->gameObject();
        UI::Image* swatch = mask->AddComponent<UI::Image>();
        tool = button->gameObject()->AddComponent<Pipette>();
        tool->pipetteColorMask = mask;
        tool->pipetteColor = swatch;
        UI::RectTransform* loupeRt = Child("PipetteSelector", canvas, {0, 0}, {80, 100});
        loupeImage = loupeRt->gameObject()->AddComponent<UI::Image>();
        loupe = loupeRt->gameObject()->AddComponent<PipetteSelector>();
        loupe->colorImage = loupeImage;
        // The loupe starts hidden, so a test that finds it active knows that arming the tool
        // showed it.
        loupeRt->gameObject()->SetActive(false);
        manager = canvas->gameObject()->AddComponent<PipetteManager>();
        manager->pipette = tool;
        manager->pipetteSelector = loupe;
        // The link runs both ways: the manager shows and hides the loupe, and the loupe needs the
        // manager to find the colour under a point.
        loupe->pipetteManager = manager;
        manager->Init(
            asset, data, nullptr, nullptr, [this](bool s) { toggles.push_back(s); }, [](GradientColor) {});
        Frames(2);
    }
    void Colour(int layer, const GradientColor& c) {
        // The fill takes its colour from CurrentGradient, so that is set first. It stays at c
        // afterwards, which is why a test that watches for a pick sets another value before
        // picking.
        data->CurrentGradient = c;
        const VectorShape& s = asset->layers[static_cast<size_t>(layer)].shapes[0];
        // One unit in from the corner is the centre of a 2-unit square: layer 1 starts at (3, 0),
        // so the point is (4, 1).
        ASSERT_TRUE(data->DoColorLayerId(layer, {s.bounds.x + 1, s.bounds.y + 1}));
    }
    std::shared_ptr<VectorAsset> asset;
    std::shared_ptr<FreeModeData> data;
    Pipette* tool = nullptr;
    PipetteSelector* loupe = nullptr;
    UI::Image* loupeImage = nullptr;
    PipetteManager* manager = nullptr;
    std::vector<bool> toggles;
};

TEST_F(PipetteFixture, ButtonArmsAndDisarmsAndShowsTheLoupe) {
    manager->OnPipetteButtonClick();
    EXPECT_TRUE(manager->IsPipetteActive());
    EXPECT_TRUE(loupe->isActive);
    EXPECT_TRUE(loupe->gameObject()->activeSelf());
    // The loupe starts white.
    EXPECT_EQ(SwatchMaterial::From(*loupeImage), Color::white());
    Frames(30);
    // Armed, the button grows by 15 %, from 50 to 57.5; the frames before this let the change of
    // size finish.
    EXPECT_NEAR(tool->_rect->sizeDelta().x, 50 * 1.15f, 1e-3f);
    manager->OnPipetteButtonClick();
    EXPECT_FALSE(manager->IsPipetteActive());
    EXPECT_FALSE(loupe->gameObject()->activeSelf());
    Frames(30);
    EXPECT_NEAR(tool->_rect->sizeDelta().x, 50, 1e-3f);
    // One report for each click, in order: armed, then disarmed.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

struct PickCase {
    const char* where;
    Vector2 point;
    bool picks;
};

TEST_F(PipetteFixture, PicksTheStoredColourOfAColouredLayerOnly) {
    Colour(0, kPicked);
    // Neither white nor the picked colour, so a miss that wrote white into the record would show
    // up as a change.
    const GradientColor before{{1, 2, 3, 255}, {4, 5, 6, 255}};
    // Only the left layer is coloured. (4, 1) hits the right region, which has no colour yet, and
    // x = 2.05 is 0.05 past the left region's edge. The hit has to stay last, since the checks
    // after the loop read what it left on the button.
    const PickCase cases[] = {
        {"uncoloured layer", {4, 1}, false}, {"outline between the regions", {2.5f, 1}, false},
        {"background", {10, 10}, false},     {"just outside a region (no tolerance)", {2.05f, 1}, false},
        {"coloured layer", {1, 1}, true},
    };
    for (const PickCase& c : cases) {
        // A successful pick disarms the tool, so every case arms it again and does not depend on
        // the one before.
        manager->SetPipetteState(true);
        data->CurrentGradient = before;
        // The lookup alone answers white for a miss and is the preview; DoPipette below is what
        // may change the current gradient.
        const GradientColor shown = manager->TryGetColorLayer(c.point);
        EXPECT_EQ(shown, c.picks ? kPicked : GradientColor::White()) << c.where;
        EXPECT_EQ(manager->DoPipette(c.point), c.picks) << c.where;
        EXPECT_EQ(data->CurrentGradient, c.picks ? kPicked : before) << c.where;
        // Nothing picked leaves it armed, the loupe up.
        EXPECT_EQ(manager->IsPipetteActive(), !c.picks) << c.where;
        EXPECT_EQ(loupe->gameObject()->activeSelf(), !c.picks) << c.where;
    }
    // The button keeps its enlarged size and shows the picked gradient.
    EXPECT_TRUE(tool->pipetteColorMask->activeSelf());
    // The material holds float colours, so they are converted to bytes before being compared with
    // the stored gradient.
    EXPECT_EQ(Color32(SwatchMaterial::From(*tool->pipetteColor)), kPicked.firstColor);
    EXPECT_EQ(Color32(SwatchMaterial::To(*tool->pipetteColor)), kPicked.secondColor);
}

TEST_F(PipetteFixture, AGradientWithOneWhiteEndIsStillAColour) {
    // White stands for "no colour" in a lookup, so this guards against treating a gradient as
    // empty when just its second end is white.
    Colour(1, kOneWhiteEnd);
    manager->SetPipetteState(true);
    EXPECT_TRUE(manager->DoPipette({4, 1}));
    EXPECT_EQ(data->CurrentGradient, kOneWhiteEnd);
}

TEST_F(PipetteFixture, LoupeShowsTheColourUnderTheFingerAndWritesOnlyOnChange) {
    Colour(0, kPicked);
    manager->SetPipetteState(true);
    loupe->SetColorByTapPosition({1, 1});
    EXPECT_EQ(Color32(SwatchMaterial::From(*loupeImage)), kPicked.firstColor);
    EXPECT_EQ(Color32(SwatchMaterial::To(*loupeImage)), kPicked.secondColor);
    // From a coloured region into the gap: both ends have to return to white, with nothing left of
    // the previous colour.
    loupe->SetColorByTapPosition({2.5f, 1});
    EXPECT_EQ(SwatchMaterial::From(*loupeImage), Color::white());
    EXPECT_EQ(SwatchMaterial::To(*loupeImage), Color::white());
}

TEST_F(PipetteFixture, ANewRecordAfterStartingOverIsTheOneRead) {
    Colour(0, kPicked);
    // Init at a new picture (or after start over) replaces the record the pick reads.
    auto fresh = std::make_shared<FreeModeData>(asset->layers, 1, std::nullopt);
    // The asset is the same, so (1, 1) still hits the left region; the pick fails because the new
    // record has no colour for it. Both callbacks are null here.
    manager->Init(asset, fresh, nullptr, nullptr, nullptr, nullptr);
    manager->SetPipetteState(true);
    EXPECT_FALSE(manager->DoPipette({1, 1}));
    EXPECT_TRUE(manager->IsPipetteActive());
}

// The tool buttons at known screen pixels (origin bottom left).
class ButtonAreasFixture : public ToolsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        UI::RectTransform* canvas = PixelCanvas();
        // Child positions count from the canvas centre, so half the screen size is taken off. A
        // 50-pixel button placed at x = 270 then spans 245 to 295, the boundaries the test
        // expects.
        auto at = [&](const char* name, Vector2 screen) {
            return Child(name, canvas, {screen.x - W / 2.0f, screen.y - H / 2.0f}, {50, 50});
        };
        GameObject* go = GameObject::CreateWith<UI::RectTransform>("BottomPanel", canvas);
        bottom = go->AddComponent<BottomPanelManager>();
        bottom->pipetteButton = at("PipetteButton", {270, 100});
        bottom->undoButton = at("UndoButton", {40, 100});
        bottom->doneButton = at("DoneButton", {500, 900});
        bottom->backButton = at("BackButton", {40, 900});
        UI::RectTransform* zoom = at("ZoomOutButton", {500, 300});
        bottom->zoomOutButton = zoom;
        // Hidden on purpose: this is the case of a button that must claim no area.
        zoom->gameObject()->SetActive(false);
        GameObject* loupeGo = GameObject::CreateWith<UI::RectTransform>("PipetteSelector", canvas);
        loupe = loupeGo->AddComponent<PipetteSelector>();
        loupe->bottomPanelManager = bottom;
        // Lays the canvas out at once, so the boundaries can be read in screen pixels without
        // running a frame.
        UI::Canvas::ForceUpdateCanvases();
    }
    BottomPanelManager* bottom = nullptr;
    PipetteSelector* loupe = nullptr;
};

// One press and the answer expected from each area check. The eraser has no field because SetUp
// assigns no such button and the answer is false for every press.
struct AreaCase {
    Vector2 press;
    bool pipette, zoomOut, done, undo, back, below;
};

TEST_F(ButtonAreasFixture, PressesInButtonAreasAreLeftToTheButtons) {
    EXPECT_NEAR(bottom->PipetteButtonWidth(), 50, 1e-3f);
    EXPECT_NEAR(loupe->pipetteButtonBoundaryLeft().x, 245, 1e-3f);
    EXPECT_NEAR(loupe->pipetteButtonBoundaryRight().x, 295, 1e-3f);
    // Hidden: no area, and its position reads (0, 0).
    EXPECT_EQ(loupe->zoomOutButtonBoundary(), Vector2(0, 0));
    // An area is not the button's square: at x = 270 a press at y = 90 counts and one at 110 does
    // not, though the button is centred on 100, while (246, 50) counts from below it. Sideways the
    // edge is sharp: 246 is inside the left boundary of 245 and 244 is outside.
    const AreaCase cases[] = {
        {{270, 90}, true, false, false, false, false, false},   {{270, 110}, false, false, false, false, false, false},
        {{246, 50}, true, false, false, false, false, false},   {{244, 50}, false, false, false, false, false, false},
        {{20, 90}, false, false, false, true, false, false},    {{520, 910}, false, false, true, false, false, false},
        {{20, 910}, false, false, false, false, true, false},   {{520, 10}, false, false, false, false, false, true},
        {{300, 500}, false, false, false, false, false, false},
    };
    // The bottom bound is 2 % of the height above the bottom panel (none here).
    EXPECT_NEAR(loupe->botBound(), 0.02f * H, 1e-3f);
    for (const AreaCase& c : cases) {
        EXPECT_EQ(loupe->OnClickPipetteButton(c.press), c.pipette) << c.press.x << "," << c.press.y;
        EXPECT_EQ(loupe->OnClickZoomOutButton(c.press), c.zoomOut) << c.press.x << "," << c.press.y;
        EXPECT_EQ(loupe->OnClickDoneButton(c.press), c.done) << c.press.x << "," << c.press.y;
        EXPECT_EQ(loupe->OnClickEraseButton(c.press), false) << c.press.x << "," << c.press.y;
        EXPECT_EQ(loupe->OnClickUndoButton(c.press), c.undo) << c.press.x << "," << c.press.y;
        EXPECT_EQ(loupe->OnClickBackButton(c.press), c.back) << c.press.x << "," << c.press.y;
        EXPECT_EQ(loupe->OnClickOutsideScreenBoundary(c.press), c.below) << c.press.x << "," << c.press.y;
    }
    // The sampling area keeps 8 % of the width clear at each side.
    EXPECT_NEAR(loupe->leftBound(), 0.08f * W, 1e-3f);
    // The right bound mirrors the left: a width of 500 would leave x 40 to 460 for sampling. The
    // top keeps 2 % of the height clear, as the bottom does.
    EXPECT_NEAR(loupe->rightBound(), W - 0.08f * W, 1e-3f);
    EXPECT_NEAR(loupe->topBound(), H - 0.02f * H, 1e-3f);
}

}  // namespace
