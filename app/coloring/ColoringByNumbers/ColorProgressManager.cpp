/*
 * Selecting a bar moves it before its siblings and shows it; deselecting asks the base's Deselect,
 * which may leave the bar visible, yet the selected flag is cleared either way.
 */
#include "app/coloring/ColoringByNumbers/ColorProgressManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"

namespace Tintora::Coloring {

void ColorProgressManager::SetSelected() {
    transform()->SetAsFirstSibling();
    Show();
    _isSelected = true;
}

void ColorProgressManager::SetDeselected() {
    if (!_isSelected) return;
    Deselect();
    _isSelected = false;
}

void ColorProgressManager::SetColor(Engine::Color color) {
    if (Engine::UI::Image* fill = progressImage.get()) fill->SetColor(color);
}

}  // namespace Tintora::Coloring
