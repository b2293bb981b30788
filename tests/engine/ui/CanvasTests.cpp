// Canvas scaling, the safe area and the scene dump.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/app/SceneDump.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using namespace UiTest;

namespace {

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightInLogSpace) {
    CanvasScaler s;
    // The expected factors imply a reference size of 1080 x 1920: 540 / 1080 and 960 / 1920 are
    // both 0.5.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(540, 960), 0.5f);
    s.matchWidthOrHeight = 1.0f;
    // At 1 only the height counts: 960 / 1920 = 0.5, although the width ratio is 1.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(1080, 960), 0.5f);
    s.matchWidthOrHeight = 0.5f;
    // The width ratio is 2 and the height ratio 0.5; a plain average would give 1.25 instead of 1.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(2160, 960), 1.0f);  // sqrt(2 * 0.5)
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2.0f;
    // In this mode the screen size has no influence.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(100, 100), 2.0f);
}

TEST_F(UiFixture, CanvasFollowsTheScreenSize) {
    GameObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasScaler>();
    Screen::SetSize(540, 960);
    Frame();
    auto* rt = static_cast<RectTransform*>(canvas->transform());
    // The rect is in canvas units: 540 x 960 pixels divided by the factor 0.5.
    EXPECT_EQ(rt->rect().size(), Vector2(1080, 1920));
    Screen::SetSize(1080, 1920);
    Frame();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    EXPECT_EQ(rt->rect().size(), Vector2(1080, 1920));
    Screen::SetSize(1080, 1080);
    Frame();
    // The default match follows the width, so the factor stays 1 and the shorter screen gives a
    // shorter canvas.
    EXPECT_EQ(rt->rect().size(), Vector2(1080, 1080));
}

TEST_F(UiFixture, SafeAreaIsTheWholeScreenUntilInsetsAreSet) {
    // The safe area is static state, so insets set elsewhere must be cleared first.
    SafeArea::Reset();
    Screen::SetSize(540, 960);
    SafeArea::Poll();
    EXPECT_EQ(SafeArea::rect(), Rect(0, 0, 540, 960));
    std::vector<Rect> seen;
    // The handler refers to the local vector, so it has to be unsubscribed before the test
    // returns.
    const auto id = SafeArea::changed().Subscribe([&](Rect r) { seen.push_back(r); });
    SafeArea::SetInsets(10, 80, 20, 40);
    // The arguments act as left, top, right, bottom: width 540 - 10 - 20 = 510, height 960 - 80 -
    // 40 = 840, with y starting at the bottom inset.
    EXPECT_EQ(SafeArea::rect(), Rect(10, 40, 510, 840));  // bottom-left origin
    ASSERT_EQ(seen.size(), 1u);
    // Insets follow the screen; the change is reported before the next frame draws.
    MakeCanvas();
    Screen::SetSize(600, 1000);
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), Rect(10, 40, 570, 880));
    Frame();
    // A frame with an unchanged area reports nothing.
    EXPECT_EQ(seen.size(), 2u);
    SafeArea::Set({0, 0, 100, 100});
    // An explicit rect replaces the one derived from the insets.
    EXPECT_EQ(SafeArea::rect(), Rect(0, 0, 100, 100));
    SafeArea::Reset();
    SafeArea::changed().Unsubscribe(id);
    EXPECT_EQ(SafeArea::rect(), Rect(0, 0, 600, 1000));
}

TEST_F(UiFixture, DumpShowsRectsInTopLeftPixelsAndTexts) {
    GameObject* canvas = MakeCanvas();
    RectTransform* button = MakeRect("DoneButton", canvas->transform(), 10, 20, 60, 30);
    // Qualified because Engine has an Image too, and both namespaces are opened here.
    button->gameObject()->AddComponent<UI::Image>();
    RectTransform* label = MakeRect("Label", button, 0, 0, 60, 30);
    label->gameObject()->AddComponent<Text>()->SetText("Done");
    Frame();
    const auto json = SceneDump::ObjectJson(*canvas);
    const auto& b = json["children"][0];
    EXPECT_EQ(b["name"], "DoneButton");
    // 120 high screen: the top edge of a rect from y 20 to 50 is 70 from the top.
    EXPECT_EQ(b["rect"], nlohmann::ordered_json::array({10, 70, 60, 30}));
    // Array comparison is ordered, so RectTransform must be listed before Image.
    EXPECT_EQ(b["components"], nlohmann::ordered_json::array({"RectTransform", "Image"}));
    EXPECT_EQ(b["children"][0]["text"], "Done");
    EXPECT_EQ(json["rect"], nlohmann::ordered_json::array({0, 0, 160, 120}));
}

}  // namespace
