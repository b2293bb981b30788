/*
 * Passes palette setup and the starting colour through to the palette, copies the undo and redo
 * state from the saved data onto the two buttons, and shows or hides the layer through one canvas
 * group. Parts that are not assigned are skipped.
 */
#include "app/coloring/Panels/FreeModeUiManager.hpp"

#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Panels/BottomPanelManager.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "engine/core/GameObject.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void FreeModeUiManager::Init(std::function<void(GradientColor)> onPaletteButtonClick) {
    if (FreeModePalette* p = palette.get()) p->Init(std::move(onPaletteButtonClick));
}

GradientColor FreeModeUiManager::SetInitValue(int colorId, const FreeModePreservationData& data) {
    // Done before the palette check, so the buttons are right even when there is no palette and
    // white is returned.
    UpdateUndoRedo(data);
    FreeModePalette* p = palette.get();
    return p ? p->SetInitValue(colorId) : GradientColor::White();
}

void FreeModeUiManager::UpdateUndoRedo(const FreeModePreservationData& data) {
    if (UI::Button* b = undo.get()) b->SetInteractable(data.UndoReady());
    if (UI::Button* b = redo.get()) b->SetInteractable(data.RedoReady());
}

void FreeModeUiManager::ShowUi() {
    if (isActiveUi) return;
    isActiveUi = true;
    if (UI::CanvasGroup* g = canvasGroup.get()) {
        g->alpha = 1.0f;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void FreeModeUiManager::HideUi() {
    if (!isActiveUi) return;
    isActiveUi = false;
    if (UI::CanvasGroup* g = canvasGroup.get()) {
        g->alpha = 0.0f;
        // Zero alpha only makes the layer invisible; these two flags keep its buttons from still
        // taking presses. The objects stay active, so their components keep running.
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void FreeModeUiManager::VisitReferences(ReferenceVisitor& visit) {
    visit(canvasScaler);
    visit(palette);
    visit(bottomPanelManager);
    visit(undo);
    visit(redo);
    visit(canvasGroup);
}

}  // namespace Tintora::Coloring
