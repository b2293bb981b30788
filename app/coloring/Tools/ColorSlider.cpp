/*
 * Links a UI slider to the wheel in both directions: value changes go to the manager's saturation
 * or value handler, depending on type, and the manager sends the hue back through SetColor. The
 * subscription made in Awake captures this object, so OnDestroy has to remove it.
 */
#include "app/coloring/Tools/ColorSlider.hpp"

#include "app/coloring/Tools/ColorCircleManager.hpp"
#include "app/coloring/Tools/SwatchMaterial.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void ColorSlider::Awake() {
    if (UI::Slider* s = slider.get())
        sub_ = s->onValueChanged.Subscribe(
            [this](float v) {
                if (!listen) return;
                ColorCircleManager* m = ColorPicker.get();
                if (!m) return;
                if (type == Type::Saturation)
                    m->OnSaturationChange(v);
                else
                    m->OnValueChange(v);
            },
            this);
}

void ColorSlider::OnDestroy() {
    if (UI::Slider* s = slider.get()) s->onValueChanged.Unsubscribe(sub_);
}

void ColorSlider::SetColor(Color color) {
    // The handle's image is looked up once, on the first call, even if nothing is found; a handle
    // assigned later stays untinted.
    if (!_inited) {
        if (UI::Slider* s = slider.get())
            if (UI::RectTransform* handle = s->handleRect.get())
                _handleImage = handle->gameObject()->GetComponent<UI::Image>();
        _inited = true;
    }
    if (UI::Image* bg = background.get()) SwatchMaterial::Of(*bg).SetColor("_ColorFrom", color);
    if (UI::Image* handle = _handleImage.get()) handle->SetColor(color);
}

void ColorSlider::VisitReferences(ReferenceVisitor& visit) {
    visit(ColorPicker);
    visit(slider);
    visit(background);
    visit(_handleImage);
}

}  // namespace Tintora::Coloring
