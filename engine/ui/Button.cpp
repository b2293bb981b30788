/*
 * Turns a click of button 0 into onClick while enabled and interactable.
 */
#include "engine/ui/Button.hpp"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace Engine::UI
