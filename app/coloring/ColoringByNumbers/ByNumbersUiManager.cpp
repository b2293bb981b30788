/*
 * Shows and hides the by-numbers panel and forwards palette setup and progress to the number
 * strip. The isActiveUi flag makes repeated show or hide calls do nothing, and calls for an
 * unassigned strip are dropped.
 */
#include "app/coloring/ColoringByNumbers/ByNumbersUiManager.hpp"

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/ColoringByNumbers/NumbersScroll.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Tintora::Coloring {

void ByNumbersUiManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(numbersScroll);
    visit(finishCanvasScaler);
    visit(canvasGroup);
}

void ByNumbersUiManager::Init(const ByNumbersData& data, const ByNumbersPaletteColors& info,
                              std::function<void(int)> action) {
    // Without a strip the action is not stored anywhere.
    if (NumbersScroll* scroll = numbersScroll.get()) scroll->Init(data, info, std::move(action));
}

void ByNumbersUiManager::ShowUi() {
    if (isActiveUi) return;
    isActiveUi = true;
    if (Engine::UI::CanvasGroup* g = canvasGroup.get()) {
        g->alpha = 1.0f;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void ByNumbersUiManager::HideUi() {
    if (!isActiveUi) return;
    // The flag changes even when no canvas group is assigned.
    isActiveUi = false;
    if (Engine::UI::CanvasGroup* g = canvasGroup.get()) {
        // Alpha alone would leave an invisible panel that still catches touches, so input and
        // raycasts are switched off with it.
        g->alpha = 0.0f;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void ByNumbersUiManager::SetProgress(const ByNumbersData& data) {
    if (NumbersScroll* scroll = numbersScroll.get())
        scroll->SetPaletteProgress(data.currentColorId, data.currentProgress());
}

void ByNumbersUiManager::AnimateProgress(const ByNumbersData& data) {
    // Passes the same colour id and progress as SetProgress, but through the strip's animated
    // path.
    if (NumbersScroll* scroll = numbersScroll.get())
        scroll->AnimatePaletteProgress(data.currentColorId, data.currentProgress());
}

}  // namespace Tintora::Coloring
