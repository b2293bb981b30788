/*
 * Runs one family's strip on a HorizontalScrollSnap. The start of a scroll closes the cells, a
 * page change is forwarded to FreeModePalette, and the end of the scroll opens the cell it landed
 * on and reports its id. A click on a cell makes the same journey, with SpinTo stepping the pages.
 * Flags on FreeModePalette tie the two together: isPaletteTouched tells which side leads, and
 * isSubtypeSpinned turns clicks away during a spin. Start has to fill subtypeCells before cells
 * can be selected or clicked.
 */
#include "app/coloring/Palette/SubtypePaletteSwitcher.hpp"

#include "app/coloring/Palette/FreeModePalette.hpp"
#include "app/coloring/Palette/PaletteSounds.hpp"
#include "app/coloring/Palette/SubtypePaletteCell.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {

void SubtypePaletteSwitcher::VisitReferences(ReferenceVisitor& visit) {
    visit(paletteScroll);
    visit(freeModePalette);
    visit(content);
    visit(scroll);
    visit(canvasGroup);
    visit(subtypeCells);
}

void SubtypePaletteSwitcher::Awake() {
    if (!scroll) scroll = GetComponent<HorizontalScrollSnap>();
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    if (!content && transform()->childCount() > 0) content = dynamic_cast<RectTransform*>(transform()->GetChild(0));
}

void SubtypePaletteSwitcher::Start() {
    subtypeCells.clear();
    RectTransform* row = content.get();
    if (!row) return;
    // Counts only the children that carry a cell, so an id is also the index in subtypeCells: for
    // cell, spacer, cell the ids are 0 and 1. OnClickCell compares these ids with page numbers, so
    // cells and pages must be in the same order. A row without cells leaves maxIdCell at -1.
    int k = 0;
    for (Transform* child : row->children()) {
        auto* cell = child->gameObject()->GetComponent<SubtypePaletteCell>();
        if (!cell) continue;
        cell->SetId(k);
        cell->AddListenerOnClick([this](int id) {
            PaletteSounds::PlayClick();
            OnClickCell(id);
        });
        cell->OnTouchCell.Subscribe([this] { OnTouchSubtypesScroll(); }, this);
        cell->OnReleaseCell.Subscribe([this] { OnReleaseSubtypesScroll(); }, this);
        subtypeCells.emplace_back(cell);
        ++k;
    }
    maxIdCell = k - 1;
}

void SubtypePaletteSwitcher::OnEnable() { Listen(true); }
void SubtypePaletteSwitcher::OnDisable() { Listen(false); }

void SubtypePaletteSwitcher::Listen(bool on) {
    HorizontalScrollSnap* s = scroll.get();
    // Repeated calls with the same state do nothing, so no handler is subscribed twice. Without a
    // scroll the flag stays as it was, and a later enable can still subscribe.
    if (!s || on == _listening) return;
    _listening = on;
    if (on) {
        s->m_OnSelectionChangeStartEvent.Subscribe([this] { OnStartSpin(); }, this);
        s->m_OnSelectionPageChangedEvent.Subscribe([this](int id) { OnChanged(id); }, this);
        s->m_OnSelectionChangeEndEvent.Subscribe([this](int id) { OnEndSpin(id); }, this);
        // These two are single slots, not subscriber lists: assigning replaces the handler there.
        // They capture this, so disabling clears them.
        s->OnTuchScroll = [this] { OnTouchSubtypesScroll(); };
        s->OnReleaseScroll = [this] { OnReleaseSubtypesScroll(); };
    } else {
        s->m_OnSelectionChangeStartEvent.UnsubscribeOwner(this);
        s->m_OnSelectionPageChangedEvent.UnsubscribeOwner(this);
        s->m_OnSelectionChangeEndEvent.UnsubscribeOwner(this);
        s->OnTuchScroll = nullptr;
        s->OnReleaseScroll = nullptr;
    }
}

SubtypePaletteCell* SubtypePaletteSwitcher::CellAt(int id) const {
    if (id < 0 || id >= static_cast<int>(subtypeCells.size())) return nullptr;
    return subtypeCells[static_cast<size_t>(id)].get();
}

int SubtypePaletteSwitcher::CurrentCell() const {
    HorizontalScrollSnap* s = scroll.get();
    return s ? s->CurrentPage() : -1;
}

void SubtypePaletteSwitcher::OnTouchSubtypesScroll() {
    if (FreeModePalette* p = freeModePalette.get()) {
        // From here the strip leads, and OnChanged may move the pages. The blocker takes the
        // touches meant for the pages until the strip is released or its scroll ends.
        p->isPaletteTouched = false;
        if (Image* blocker = p->palettesTouchBlocker.get()) blocker->raycastTarget = true;
    }
}

void SubtypePaletteSwitcher::OnReleaseSubtypesScroll() {
    FreeModePalette* p = freeModePalette.get();
    // A family switch keeps the page strips blocked until it is done.
    if (p && !p->switchTypeInProcessing)
        if (Image* blocker = p->palettesTouchBlocker.get()) blocker->raycastTarget = false;
}

void SubtypePaletteSwitcher::OnStartSpin() { DeselectAllCells(); }

void SubtypePaletteSwitcher::OnChanged(int id) {
    FreeModePalette* p = freeModePalette.get();
    // When the pages lead, the change came from them and is not sent back.
    if (p && !p->isPaletteTouched) p->GoToPalettePage(id);
}

void SubtypePaletteSwitcher::OnEndSpin(int id) {
    OnReleaseSubtypesScroll();
    SelectCell(id);
}

// An unknown id changes nothing. A cell that is already open is not closed here; during a scroll
// OnStartSpin has done that beforehand.
void SubtypePaletteSwitcher::SelectCell(int id) {
    SubtypePaletteCell* target = CellAt(id);
    if (!target) return;
    // Sides follow the order in the row: with the third of five cells selected, the first two move
    // left and the last two move right, clearing room for the widened one.
    const int s = target->transform()->GetSiblingIndex();
    for (const auto& ref : subtypeCells) {
        SubtypePaletteCell* cell = ref.get();
        if (!cell || cell == target) continue;
        if (cell->transform()->GetSiblingIndex() < s)
            cell->MoveLeft();
        else
            cell->MoveRight();
    }
    target->MoveCenter();
    target->Select();
    curIdSelected = id;
    if (FreeModePalette* p = freeModePalette.get()) p->SetCurrentPaletteIdByType(id);
}

void SubtypePaletteSwitcher::DeselectCell(int id) {
    if (SubtypePaletteCell* cell = CellAt(id)) cell->Deselect();
    // Opening the cell pushed its neighbours aside, so the whole row goes back to the centre.
    // curIdSelected keeps its value here, unlike in DeselectAllCells.
    for (const auto& ref : subtypeCells)
        if (SubtypePaletteCell* cell = ref.get()) cell->MoveCenter();
}

void SubtypePaletteSwitcher::DeselectAllCells() {
    for (const auto& ref : subtypeCells)
        if (SubtypePaletteCell* cell = ref.get()) {
            cell->Deselect();
            cell->MoveCenter();
        }
    curIdSelected = -1;
}

void SubtypePaletteSwitcher::GoToCell(int id) {
    if (HorizontalScrollSnap* s = scroll.get()) s->GoToScreen(id);
}

void SubtypePaletteSwitcher::NextCell() {
    if (HorizontalScrollSnap* s = scroll.get()) s->NextScreen();
}

void SubtypePaletteSwitcher::PreviousCell() {
    if (HorizontalScrollSnap* s = scroll.get()) s->PreviousScreen();
}

void SubtypePaletteSwitcher::OnClickCell(int target) {
    FreeModePalette* p = freeModePalette.get();
    HorizontalScrollSnap* s = scroll.get();
    if (!p || !s || p->isSubtypeSpinned || target == s->CurrentPage()) return;
    p->isSubtypeSpinned = true;
    SubtypePaletteCell* current = CellAt(s->CurrentPage());
    SubtypePaletteCell* goal = CellAt(target);
    if (!current || !goal) {
        LogWarning("currentCell or targetCell == NULL");
        p->isSubtypeSpinned = false;
        return;
    }
    p->UnselectColors();
    // The direction comes from where the two cells lie before the first step and stays fixed for
    // the whole spin.
    const bool forward = goal->transform()->position().x > current->transform()->position().x;
    curentRoutine = StartCoroutine(this, SpinTo(target, forward));
    // If the routine is not running after the start, nothing later would clear the flag, and
    // further clicks would be ignored.
    if (!curentRoutine.IsRunning()) p->isSubtypeSpinned = false;
}

// Takes one step per frame and checks for arrival before each one. From page 1 to page 4 it steps
// in three frames and stops in the fourth. NextScreen and PreviousScreen have to change
// CurrentPage at once, since an unchanged page is taken as the end of the strip.
Routine SubtypePaletteSwitcher::SpinTo(int target, bool forward) {
    Ref<FreeModePalette> palette(freeModePalette.get());
    for (;;) {
        co_await EndOfFrame();
        HorizontalScrollSnap* s = scroll.get();
        if (!s || s->CurrentPage() == target) break;
        const int before = s->CurrentPage();
        if (forward)
            s->NextScreen();
        else
            s->PreviousScreen();
        // At an end of the strip: no further step can be taken.
        if (s->CurrentPage() == before) break;
    }
    // Each way out of the loop passes here, so clicks are accepted again even when the target was
    // not reached.
    if (FreeModePalette* p = palette.get()) p->isSubtypeSpinned = false;
}

void SubtypePaletteSwitcher::SaveCellsPosition() {
    for (const auto& ref : subtypeCells)
        if (SubtypePaletteCell* cell = ref.get()) cell->SavePosition();
}

void SubtypePaletteSwitcher::RestoringCellsPosition() {
    for (const auto& ref : subtypeCells)
        if (SubtypePaletteCell* cell = ref.get()) cell->RestoringPosition();
}

void SubtypePaletteSwitcher::HideSubtypesPanel() {
    _shown = false;
    // Saved for a later ShowSubtypesPanel(true), which puts the cells back where they stood.
    SaveCellsPosition();
    CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    Tweens::Kill(group);
    Ref<CanvasGroup> ref(group);
    Tweens::To(
        TweenTarget(group), [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (CanvasGroup* g = ref.get()) g->alpha = a;
        },
        0.0f, timeToSwitch);
    // Touches are cut off at once, not when the fade ends, so IsShown is already false while the
    // strip is still fading.
    group->blocksRaycasts = false;
    group->interactable = false;
}

void SubtypePaletteSwitcher::ShowSubtypesPanel(bool restoring) {
    _shown = true;
    CanvasGroup* group = canvasGroup.get();
    if (group) {
        Tweens::Kill(group);
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    if (restoring) RestoringCellsPosition();
    // The fade-in starts from zero even if a fade-out was stopped halfway.
    if (group) group->alpha = 0.0f;
    // Sends the scroll to the page it is already on, after the cells have been restored. A
    // negative page is skipped.
    if (HorizontalScrollSnap* s = scroll.get(); s && s->CurrentPage() >= 0) s->GoToScreen(s->CurrentPage());
    if (group) {
        Ref<CanvasGroup> ref(group);
        Tweens::To(
            TweenTarget(group), [ref] { return ref ? ref->alpha : 0.0f; },
            [ref](float a) {
                if (CanvasGroup* g = ref.get()) g->alpha = a;
            },
            1.0f, timeToSwitch);
    }
}

bool SubtypePaletteSwitcher::IsShown() const {
    CanvasGroup* group = canvasGroup.get();
    // Without a CanvasGroup there is nothing to read, so the last show or hide request answers.
    return group ? group->blocksRaycasts : _shown;
}

int SubtypePaletteSwitcher::GetPrevCellId() const { return curIdSelected; }

int SubtypePaletteSwitcher::GetStartingCellId() const {
    HorizontalScrollSnap* s = scroll.get();
    return s ? s->StartingScreen : 0;
}

}  // namespace Tintora::Coloring
