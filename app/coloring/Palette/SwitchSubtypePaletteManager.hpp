#pragma once
// Shows the subtype strip of the current family (none for the recent colours) and routes the
// palette's requests to the right strip.
#include "app/coloring/Palette/PaletteType.hpp"
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Coloring {

class FreeModePalette;
class SubtypePaletteSwitcher;

class SwitchSubtypePaletteManager : public Engine::Component {
    ENGINE_COMPONENT(SwitchSubtypePaletteManager)
public:
    Engine::Ref<FreeModePalette> freeModePalette;
    Engine::Ref<SubtypePaletteSwitcher> baseSwitcher, gradientSwitcher, artSwitcher, textureSwitcher;
    PaletteType curTypeActive = PaletteType::Base;
    float timeToSwitch = 0.25f;

    void SwitchSubtypesPanel(PaletteType type, bool isRestoringCellsPosition);
    Engine::Routine SwitchSubtypesPanelCo(PaletteType type, bool isRestoringCellsPosition);
    void SwitchSelectedSubtypeCell(PaletteType type);
    void ShowSubtypesPanel(PaletteType type, bool restoring);
    void HideCurrentPanel();
    void HideSubtypesPanel(PaletteType type);
    void HideAllSubtypesPanels();
    int GetCellsCount(PaletteType type) const;
    int GetStartingCellId(PaletteType type) const;
    void GoToCell(PaletteType type, int id);
    void NextCell(PaletteType type);
    void PreviousCell(PaletteType type);
    void SelectCell(PaletteType type, int id);
    void DeselectCell(PaletteType type, int id);
    void DeselectAllCells(PaletteType type);
    SubtypePaletteSwitcher* SwitcherOf(PaletteType type) const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    // Tablets get the strips stretched and their labels narrowed back.
    void Start() override;
};

}  // namespace Tintora::Coloring
