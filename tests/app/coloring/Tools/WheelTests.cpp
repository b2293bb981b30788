// The colour wheel: the colour of a state, a touch on the disc, and the sliders.
#include <gtest/gtest.h>

#include "ToolsTestSupport.hpp"
#include "app/coloring/Tools/ColorCircle.hpp"
#include "app/coloring/Tools/ColorCircleManager.hpp"
#include "app/coloring/Tools/ColorSlider.hpp"
#include "app/coloring/Tools/SwatchMaterial.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

// The angle is in degrees, saturation and value run from 0 to 1.
struct HsvCase {
    float angle, saturation, value;
    Color32 rgb;
};

TEST(ColorWheelColor, StatesGiveTheirHsvColour) {
    // Covers the primaries, white at saturation 0, black at value 0 whatever the hue, and 360
    // degrees as the same red as 0. Halves round up: at 180 degrees with saturation 0.5 the red
    // channel is 127.5 and becomes 128.
    const HsvCase cases[] = {
        {0, 1, 1, {255, 0, 0, 255}},          {60, 1, 1, {255, 255, 0, 255}},     {120, 1, 1, {0, 255, 0, 255}},
        {240, 1, 1, {0, 0, 255, 255}},        {0, 0, 1, {255, 255, 255, 255}},    {200, 1, 0, {0, 0, 0, 255}},
        {180, 0.5f, 1, {128, 255, 255, 255}}, {300, 1, 0.5f, {128, 0, 128, 255}}, {360, 1, 1, {255, 0, 0, 255}},
    };
    for (const HsvCase& c : cases)
        EXPECT_EQ(ColorCircleManager::ColorOf(c.angle, c.saturation, c.value), c.rgb)
            << c.angle << " " << c.saturation << " " << c.value;
}

// A 200-unit wheel in the middle of a 540x960 pixel canvas: its centre is (270, 480).
class WheelFixture : public ToolsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        UI::RectTransform* canvas = PixelCanvas();
        GameObject* holder = GameObject::CreateWith<UI::RectTransform>("Wheel", canvas);
        // Kept inactive until the references below are set, so the components come to life with
        // their circle, sliders and images in place.
        holder->SetActive(false);
        auto* panel = static_cast<UI::RectTransform*>(holder->transform());
        // Stretched over the whole canvas, so a child at position (0, 0) sits in the screen's
        // centre and touch positions can be worked out by hand.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({0, 0});
        UI::RectTransform* disc = Child("ColorCircle", panel, {0, 0}, {200, 200});
        knob = Child("Knob", disc, {0, 0}, {20, 20});
        hueImage = knob->gameObject()->AddComponent<UI::Image>();
        circle = disc->gameObject()->AddComponent<ColorCircle>();
        circle->colorImage = hueImage;
        circle->RectTransform = knob;
        finalImage = Child("FinalColor", panel, {0, 300}, {60, 60})->gameObject()->AddComponent<UI::Image>();
        saturation = MakeSlider("SaturationSlider", panel, -300, ColorSlider::Type::Saturation);
        value = MakeSlider("ValueSlider", panel, -340, ColorSlider::Type::Value);
        manager = holder->AddComponent<ColorCircleManager>();
        manager->circle = circle;
        manager->finalColor = finalImage;
        manager->saturationSlider = saturation;
        manager->valueSlider = value;
        // The links run both ways: the manager drives the circle and the sliders, and these report
        // back to the manager.
        circle->manager = manager;
        saturation->ColorPicker = manager;
        value->ColorPicker = manager;
        holder->SetActive(true);
        UI::Canvas::ForceUpdateCanvases();
    }
    ColorSlider* MakeSlider(const char* name, Transform* parent, float y, ColorSlider::Type type) {
        UI::RectTransform* rt = Child(name, parent, {0, y}, {300, 30});
        UI::RectTransform* handle = Child("Handle", rt, {0, 0}, {30, 30});
        handle->gameObject()->AddComponent<UI::Image>();
        auto* background = rt->gameObject()->AddComponent<UI::Image>();
        auto* slider = rt->gameObject()->AddComponent<UI::Slider>();
        slider->handleRect = handle;
        // Full saturation and value to begin with, set before the ColorSlider exists and without
        // telling any listener.
        slider->SetValueWithoutNotify(1.0f);
        auto* s = rt->gameObject()->AddComponent<ColorSlider>();
        s->slider = slider;
        s->type = type;
        s->background = background;
        return s;
    }
    ColorCircleManager* manager = nullptr;
    ColorCircle* circle = nullptr;
    UI::RectTransform* knob = nullptr;
    UI::Image* hueImage = nullptr;
    UI::Image* finalImage = nullptr;
    ColorSlider* saturation = nullptr;
    ColorSlider* value = nullptr;
};

// A touch in screen pixels and what it must lead to. The knob's position is measured from the
// disc's centre, with y upwards.
struct TouchCase {
    Vector2 screen;
    float hue, saturation;
    Vector2 knob;
    Color32 color;
};

TEST_F(WheelFixture, TouchesGiveHueByAngleAndSaturationByRadius) {
    // The radius is 100. The touch at (270, 530) lies 50 above the centre, giving hue 90 and
    // saturation 0.5; that hue is (0.5, 1, 0), which half saturation lifts to (0.75, 1, 0.5), or
    // (191, 255, 128). The touch at (370, 380) is 141 away, so saturation stops at 1 and the knob
    // at 100 along the same direction, which is 70.7107 on each axis.
    const TouchCase cases[] = {
        // The centre: hue 0, no saturation, knob in the middle.
        {{270, 480}, 0, 0, {0, 0}, {255, 255, 255, 255}},
        {{370, 480}, 0, 1, {100, 0}, {255, 0, 0, 255}},
        {{270, 530}, 90, 0.5f, {0, 50}, {191, 255, 128, 255}},
        {{170, 480}, 180, 1, {-100, 0}, {0, 255, 255, 255}},
        // Below the centre the hue is past 180.
        {{270, 430}, 270, 0.5f, {0, -50}, {191, 128, 255, 255}},
        {{370, 380}, 315, 1, {70.7107f, -70.7107f}, {255, 0, 191, 255}},
        // Outside the disc: saturation 1 and the knob on the rim toward the touch.
        {{270, 180}, 270, 1, {0, -100}, {128, 0, 255, 255}},
    };
    for (const TouchCase& c : cases) {
        manager->OnPointerDown(c.screen);
        EXPECT_NEAR(manager->_angle, c.hue, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(manager->_saturation, c.saturation, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(knob->anchoredPosition().x, c.knob.x, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(knob->anchoredPosition().y, c.knob.y, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(manager->FinalColor(), c.color) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(Color32(finalImage->color()), c.color);
        // The knob shows the hue and saturation at full brightness; the slider follows quietly.
        EXPECT_EQ(Color32(hueImage->color()), ColorCircleManager::ColorOf(c.hue, c.saturation, 1));
        EXPECT_NEAR(saturation->Slider()->value(), c.saturation, 1e-4f);
        // Ends the pick, so the next case starts from a new touch and not in the middle of a drag.
        manager->OnPointerUp();
    }
}

TEST_F(WheelFixture, DragFollowsOnlyWhilePicking) {
    manager->OnPointerDown({370, 480});
    // Straight above the centre, so hue 90. The later drag to the left would give 180 if it were
    // still followed.
    manager->OnDrag({270, 580});
    EXPECT_NEAR(manager->_angle, 90, 1e-3f);
    manager->OnPointerUp();
    manager->OnDrag({170, 480});
    EXPECT_NEAR(manager->_angle, 90, 1e-3f);
}

TEST_F(WheelFixture, SlidersSetSaturationAndValueAndShowTheHue) {
    manager->OnPointerDown({370, 480});  // red
    manager->OnPointerUp();
    // Unlike SetValueWithoutNotify this tells the listeners, which is how the manager learns of
    // the new value. Red at value 0.5 is 127.5, rounded to 128.
    value->Slider()->SetValue(0.5f);
    EXPECT_EQ(manager->FinalColor(), Color32(128, 0, 0, 255));
    saturation->Slider()->SetValue(0.5f);
    // At value 0.5 and saturation 0.5 the green and blue channels are 0.5 * (1 - 0.5) = 0.25, or
    // 64 after rounding, while red stays at 128.
    EXPECT_EQ(manager->FinalColor(), Color32(128, 64, 64, 255));
    // The knob moves in to half the radius, at the same hue.
    EXPECT_NEAR(knob->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition().y, 0, 1e-3f);
    // Both sliders' backgrounds and handles run to the pure hue.
    for (ColorSlider* s : {saturation, value}) {
        // The swatches keep the full hue although saturation and value are both at 0.5. The
        // background's colour is read from its material, the handle's from the image itself.
        EXPECT_EQ(Color32(SwatchMaterial::From(*s->background)), Color32(255, 0, 0, 255));
        EXPECT_EQ(Color32(s->_handleImage->color()), Color32(255, 0, 0, 255));
    }
    // A value the slider already has changes nothing.
    value->Slider()->SetValue(0.5f);
    EXPECT_EQ(manager->FinalColor(), Color32(128, 64, 64, 255));
}

TEST_F(WheelFixture, InitLoadsAPickedColour) {
    // A blue at full saturation and value, with both sliders already at 1.
    manager->Init(Color(0, 0, 1, 1));
    EXPECT_NEAR(manager->_angle, 240, 1e-3f);
    EXPECT_EQ(manager->FinalColor(), Color32(0, 0, 255, 255));
    EXPECT_NEAR(knob->anchoredPosition().x, -50, 1e-2f);
    EXPECT_NEAR(knob->anchoredPosition().y, -86.6025f, 1e-2f);
}

}  // namespace
