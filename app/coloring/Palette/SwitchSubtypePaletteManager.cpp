/*
 * Finds the strip that belongs to a family and hands each request to it. Where a family has no
 * strip, actions do nothing, the cell count is 0 and the starting id is -1. A switch hides the
 * strip of curTypeActive, waits timeToSwitch and then shows the new one. ShowSubtypesPanel is the
 * one place here that changes curTypeActive, so during the wait it still names the old family.
 */
#include "app/coloring/Palette/SwitchSubtypePaletteManager.hpp"

#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Palette/SubtypePaletteCell.hpp"
#include "app/coloring/Palette/SubtypePaletteSwitcher.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void SwitchSubtypePaletteManager::VisitReferences(ReferenceVisitor& visit) {
    visit(freeModePalette);
    visit(baseSwitcher);
    visit(gradientSwitcher);
    visit(artSwitcher);
    visit(textureSwitcher);
}

void SwitchSubtypePaletteManager::Start() {
    if (!Utils::DeviceUtils::IsTablet()) return;
    // Labels inside the stretched strips are scaled by 0.75, and 1.5 times 0.75 leaves them 1.125
    // times their normal width. The cells are found through the children of content, because
    // subtypeCells is filled in the strip's own Start, which need not have run yet.
    transform()->SetLocalScale({1.5f, 1.0f, 1.0f});
    for (PaletteType t : {PaletteType::Base, PaletteType::Gradient, PaletteType::Art, PaletteType::Tetxture})
        if (SubtypePaletteSwitcher* sw = SwitcherOf(t); sw && sw->content)
            for (Transform* child : sw->content->children())
                if (auto* cell = child->gameObject()->GetComponent<SubtypePaletteCell>())
                    if (Engine::UI::Text* label = cell->_text.get())
                        label->transform()->SetLocalScale({0.75f, 1.0f, 1.0f});
}

SubtypePaletteSwitcher* SwitchSubtypePaletteManager::SwitcherOf(PaletteType type) const {
    switch (type) {
        case PaletteType::Base: return baseSwitcher.get();
        case PaletteType::Gradient: return gradientSwitcher.get();
        case PaletteType::Art: return artSwitcher.get();
        case PaletteType::Tetxture: return textureSwitcher.get();
        // The recent colours end up here too: they have no strip, and callers take the null as
        // nothing to do.
        default: break;
    }
    return nullptr;
}

void SwitchSubtypePaletteManager::SwitchSubtypesPanel(PaletteType type, bool isRestoringCellsPosition) {
    // While this component is inactive the request is dropped whole: the old strip is not hidden
    // and curTypeActive does not change.
    if (isActiveAndEnabled()) StartCoroutine(this, SwitchSubtypesPanelCo(type, isRestoringCellsPosition));
}

Routine SwitchSubtypePaletteManager::SwitchSubtypesPanelCo(PaletteType type, bool isRestoringCellsPosition) {
    HideCurrentPanel();
    // With the default 0.25 seconds both here and in the strips, the old strip has the length of
    // its fade-out before the new one starts to appear.
    co_await WaitForSeconds(timeToSwitch);
    ShowSubtypesPanel(type, isRestoringCellsPosition);
}

void SwitchSubtypePaletteManager::SwitchSelectedSubtypeCell(PaletteType type) {
    SubtypePaletteSwitcher* sw = SwitcherOf(type);
    FreeModePalette* palette = freeModePalette.get();
    // A strip has no cells until its Start has run, and then there is nothing to scroll to. The
    // target is the page the palette holds for this family, so the strip catches up with the
    // pages.
    if (sw && palette && sw->GetCellsCount() > 0) GoToCell(type, palette->PageIdOf(type));
}

void SwitchSubtypePaletteManager::ShowSubtypesPanel(PaletteType type, bool restoring) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) {
        sw->ShowSubtypesPanel(restoring);
        curTypeActive = type;
    } else if (type == PaletteType::MyColors) {
        // Recorded although nothing is shown, so the next HideCurrentPanel finds no strip and does
        // not hide the previous family's a second time. Any other type without a strip leaves
        // curTypeActive alone.
        curTypeActive = type;
    }
}

void SwitchSubtypePaletteManager::HideCurrentPanel() { HideSubtypesPanel(curTypeActive); }

void SwitchSubtypePaletteManager::HideSubtypesPanel(PaletteType type) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->HideSubtypesPanel();
}

void SwitchSubtypePaletteManager::HideAllSubtypesPanels() {
    for (PaletteType t : {PaletteType::Base, PaletteType::Gradient, PaletteType::Art, PaletteType::Tetxture})
        HideSubtypesPanel(t);
}

int SwitchSubtypePaletteManager::GetCellsCount(PaletteType type) const {
    SubtypePaletteSwitcher* sw = SwitcherOf(type);
    return sw ? sw->GetCellsCount() : 0;
}

int SwitchSubtypePaletteManager::GetStartingCellId(PaletteType type) const {
    SubtypePaletteSwitcher* sw = SwitcherOf(type);
    return sw ? sw->GetStartingCellId() : -1;
}

void SwitchSubtypePaletteManager::GoToCell(PaletteType type, int id) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->GoToCell(id);
}

void SwitchSubtypePaletteManager::NextCell(PaletteType type) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->NextCell();
}

void SwitchSubtypePaletteManager::PreviousCell(PaletteType type) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->PreviousCell();
}

void SwitchSubtypePaletteManager::SelectCell(PaletteType type, int id) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->SelectCell(id);
}

void SwitchSubtypePaletteManager::DeselectCell(PaletteType type, int id) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->DeselectCell(id);
}

void SwitchSubtypePaletteManager::DeselectAllCells(PaletteType type) {
    if (SubtypePaletteSwitcher* sw = SwitcherOf(type)) sw->DeselectAllCells();
}

}  // namespace Tintora::Coloring
