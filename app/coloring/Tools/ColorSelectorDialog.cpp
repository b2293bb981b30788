/*
 * Toggle closes the panel only when its object is active and isActive is set, and otherwise shows
 * it; the add button hands the colour over before closing, and closes even without a selector
 * manager.
 */
#include "app/coloring/Tools/ColorSelectorDialog.hpp"

#include "app/coloring/Tools/ColorSelectorManager.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Coloring {

void ColorSelectorDialog::Toggle() {
    if (gameObject()->activeSelf() && isActive)
        CloseDialog();
    else
        ShowDialog();
}

void ColorSelectorDialog::OnAddClick() {
    if (!isActive) return;
    if (ColorSelectorManager* m = selectorManager.get()) m->OnAddColorButtonClick();
    CloseDialog();
}

void ColorSelectorDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    DialogManager::VisitReferences(visit);
    visit(selectorManager);
}

}  // namespace Tintora::Coloring
