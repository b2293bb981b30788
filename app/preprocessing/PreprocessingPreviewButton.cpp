/*
 * Lets the base button handle each press and release first, then raises OnDown or OnUp for whoever
 * has subscribed.
 */
#include "app/preprocessing/PreprocessingPreviewButton.hpp"

namespace Tintora::Preprocessing {

void PreprocessingPreviewButton::OnPointerDown(Engine::UI::PointerEventData& data) {
    Button::OnPointerDown(data);
    OnDown.Raise();
}

void PreprocessingPreviewButton::OnPointerUp(Engine::UI::PointerEventData& data) {
    Button::OnPointerUp(data);
    OnUp.Raise();
}

}  // namespace Tintora::Preprocessing
