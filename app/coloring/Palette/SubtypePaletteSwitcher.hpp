#pragma once
// The subtype strip of one family: one cell per page, snapping like the page strip and kept in
// step with it; a click on a cell spins the strip there one page a frame.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineHandle.hpp"

class HorizontalScrollSnap;

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Engine::UI

namespace Tintora::Coloring {

class FreeModePalette;
class SubtypePaletteCell;

class SubtypePaletteSwitcher : public Engine::Component {
    ENGINE_COMPONENT(SubtypePaletteSwitcher)
public:
    Engine::Ref<Engine::GameObject> paletteScroll;
    Engine::Ref<FreeModePalette> freeModePalette;
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<HorizontalScrollSnap> scroll;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    std::vector<Engine::Ref<SubtypePaletteCell>> subtypeCells;
    int curIdSelected = -1;
    float timeToSwitch = 0.25f;
    int maxIdCell = -1;
    Engine::RoutineHandle curentRoutine;

    SubtypePaletteSwitcher() = default;
    SubtypePaletteSwitcher(const SubtypePaletteSwitcher& other) = default;

    void OnClickCell(int id);
    void SelectCell(int id);
    void DeselectCell(int id);
    void DeselectAllCells();
    void GoToCell(int id);
    void NextCell();
    void PreviousCell();
    void ShowSubtypesPanel(bool restoring);
    void HideSubtypesPanel();
    void SaveCellsPosition();
    void RestoringCellsPosition();
    int GetPrevCellId() const;
    int GetStartingCellId() const;
    int GetCellsCount() const { return static_cast<int>(subtypeCells.size()); }
    int CurrentCell() const;
    bool IsSpinning() const { return curentRoutine.IsRunning(); }
    // Shown: taking touches (a hidden strip is faded out and lets them through).
    bool IsShown() const;

    void OnTouchSubtypesScroll();
    void OnReleaseSubtypesScroll();
    void OnStartSpin();
    void OnChanged(int id);
    void OnEndSpin(int id);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SubtypePaletteCell* CellAt(int id) const;
    Engine::Routine SpinTo(int target, bool forward);
    void Listen(bool on);
    bool _listening = false;
    bool _shown = true;
};

}  // namespace Tintora::Coloring
