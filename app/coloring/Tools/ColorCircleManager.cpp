/*
 * Keeps the wheel's colour as angle, saturation and value, and redraws the knob, swatch and slider
 * tints from them. Touches arrive from ColorCircle and go through PickAt; slider moves arrive from
 * ColorSlider and change one component. Each path ends by refreshing the colours, so FinalColor
 * matches the current state. The wheel's centre is in screen pixels but its radius in canvas
 * units, so PickAt has to convert between them.
 */
#include "app/coloring/Tools/ColorCircleManager.hpp"

#include <cmath>

#include "app/coloring/Tools/ColorCircle.hpp"
#include "app/coloring/Tools/ColorSlider.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/ColorUtility.hpp"
#include "engine/ui/Canvas.hpp"

using namespace Engine;

namespace Tintora::Coloring {

// The converter takes hue as 0..1, so 240 degrees goes in as 0.667. Alpha is forced to opaque.
Color32 ColorCircleManager::ColorOf(float angle, float saturation, float value) {
    Color c = ColorUtility::HSVToRGB(angle / 360.0f, saturation, value, false);
    c.a = 1.0f;
    return Color32(c);
}

void ColorCircleManager::Awake() {
    if (ColorCircle* c = circle.get()) _rectTransform = dynamic_cast<UI::RectTransform*>(c->transform());
    TakeCentre();
}

// When the screen rectangle can't be had, the earlier centre stays. A rectangle at x = 100 and 300
// wide gives a centre x of 250.
void ColorCircleManager::TakeCentre() {
    UI::RectTransform* rt = _rectTransform.get();
    Rect r;
    if (rt && rt->GetScreenRect(r)) _rectCoords = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

float ColorCircleManager::Radius() const {
    const UI::RectTransform* rt = _rectTransform.get();
    return rt ? rt->rect().width * 0.5f : 0.0f;
}

// The disc's tint leaves out the value, so darkening the colour changes the swatch but not the
// disc. The sliders get the pure hue, whatever the saturation.
void ColorCircleManager::UpdateColor() {
    if (ColorCircle* c = circle.get())
        if (UI::Image* image = c->colorImage.get()) image->SetColor(ColorOf(_angle, _saturation, 1.0f));
    _finalColor = ColorOf(_angle, _saturation, _value);
    if (UI::Image* image = finalColor.get()) image->SetColor(_finalColor);
    const Color hue = ColorOf(_angle, 1.0f, 1.0f);
    if (ColorSlider* s = saturationSlider.get()) s->SetColor(hue);
    if (ColorSlider* s = valueSlider.get()) s->SetColor(hue);
}

void ColorCircleManager::PickAt(Vector2 screenPos) {
    const Vector2 d = screenPos - _rectCoords;
    const float length = d.Magnitude();
    // acos covers only 0 to 180 degrees, so points below the centre are mirrored: d = (0, -5)
    // gives 90, then 270. The clamp keeps rounding from pushing acos out of its domain, and a
    // touch at the very centre counts as angle 0.
    float angle = length < 1e-15f ? 0.0f : std::acos(Mathf::Clamp(d.x / length, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    if (d.y < 0) angle = 360.0f - angle;
    _angle = angle;

    // Screen pixels to canvas units, then to wheel radii.
    Vector2 canvasUnits = d;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // Each axis is scaled on its own: 108 px on a screen 1080 px wide with a canvas of 540 units
    // is 54 units. Without a scaler, the nearest canvas above the wheel gives one factor for both
    // axes.
    if (const Core::DeviceCanvasScaler* scaler = canvasScaler.get(); scaler && sw > 0 && sh > 0) {
        canvasUnits = {d.x * scaler->GetCanvasWidth() / sw, d.y * scaler->GetCanvasHeight() / sh};
    } else if (const UI::RectTransform* rt = _rectTransform.get()) {
        for (const Transform* t = rt; t; t = t->parent())
            if (const UI::Canvas* canvas = t->gameObject()->GetComponent<UI::Canvas>()) {
                canvasUnits = d * (1.0f / canvas->scaleFactor());
                break;
            }
    }
    const float radius = Radius();
    // A wheel with no width yet gives a zero vector, so saturation becomes 0 instead of a division
    // by zero.
    const Vector2 n = radius > 0 ? canvasUnits * (1.0f / radius) : Vector2{};
    const float r = n.Magnitude();
    _saturation = std::min(r, 1.0f);
    // The knob stops at the rim while the finger goes on: with radius 100 and a touch at (150,
    // 200) units, r is 2.5, saturation 1 and the knob sits at (60, 80). Near the centre the
    // direction is undefined, so the knob goes to zero.
    if (ColorCircle* c = circle.get())
        if (UI::RectTransform* knob = c->RectTransform.get())
            knob->SetAnchoredPosition(r <= 0.00001f ? Vector2{} : n * (1.0f / r) * radius * _saturation);
    // Set without notifying, or the change would come back through ColorSlider into
    // OnSaturationChange.
    if (ColorSlider* s = saturationSlider.get())
        if (UI::Slider* slider = s->Slider()) slider->SetValueWithoutNotify(_saturation);
    UpdateColor();
}

void ColorCircleManager::OnPointerDown(Vector2 screenPos) {
    // The wheel may have moved since (its panel is laid out when it first opens).
    TakeCentre();
    _isPickingColor = true;
    PickAt(screenPos);
}

// Follows the finger only after a press that began on the wheel.
void ColorCircleManager::OnDrag(Vector2 screenPos) {
    if (_isPickingColor) PickAt(screenPos);
}

void ColorCircleManager::OnPointerUp() { _isPickingColor = false; }

void ColorCircleManager::OnSaturationChange(float s) {
    _saturation = s;
    UpdateCirclePos();
    UpdateColor();
}

void ColorCircleManager::OnValueChange(float v) {
    _value = v;
    UpdateColor();
}

// The inverse of PickAt: turns angle and saturation back into a knob position. The value has no
// place on the disc, so OnValueChange doesn't call this.
void ColorCircleManager::UpdateCirclePos() {
    ColorCircle* c = circle.get();
    UI::RectTransform* knob = c ? c->RectTransform.get() : nullptr;
    if (!knob) return;
    const float a = _angle * Mathf::Deg2Rad;
    knob->SetAnchoredPosition(Vector2{std::cos(a), std::sin(a)} * (_saturation * Radius()));
}

void ColorCircleManager::Init(Color color) {
    // A centre at the origin counts as not measured yet.
    if (_rectCoords.SqrMagnitude() < 1e-10f) TakeCentre();
    float h = 0, s = 0, v = 0;
    ColorUtility::RGBToHSV(color, h, s, v);
    _angle = h * 360.0f;
    _saturation = s;
    _value = v;
    UpdateColor();
    UpdateCirclePos();
    if (ColorSlider* sl = saturationSlider.get())
        if (UI::Slider* slider = sl->Slider()) slider->SetValue(1.0f);
    if (ColorSlider* sl = valueSlider.get())
        if (UI::Slider* slider = sl->Slider()) slider->SetValue(1.0f);
}

void ColorCircleManager::VisitReferences(ReferenceVisitor& visit) {
    visit(canvasScaler);
    visit(circle);
    visit(finalColor);
    visit(saturationSlider);
    visit(valueSlider);
    visit(_rectTransform);
}

}  // namespace Tintora::Coloring
