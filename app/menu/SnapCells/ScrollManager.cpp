/*
 * Keeps the cells of a paging control in step with its current page, in two separate ways.
 * ScrollManager reacts to a page change and finds the two cells concerned among the children of
 * _content. ScrollManager2 works on its own list of cells in two phases: the start of a move
 * brings them back to the middle, the end grows the chosen one and shifts the others. Both
 * subscribe in OnEnable with themselves as owner and unsubscribe by that owner in OnDisable.
 */
#include "app/menu/SnapCells/ScrollManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

void ScrollManager::Awake() { _scroll = gameObject()->GetComponent<HorizontalScrollSnap>(); }

void ScrollManager::Start() {
    if (UI::HorizontalLayoutGroup* layout = _layout.get()) layout->SetChildControlWidth(true);
    HorizontalScrollSnap* snap = _scroll.get();
    if (!snap) return;
    // The highest page index, which OnPageChanged needs to spot a wrap: five pages give 4.
    _maxIdCell = snap->ScreenCount() - 1;
    if (MyCell* cell = CellOf(snap->StartingScreen)) cell->Select();
}

void ScrollManager::OnEnable() {
    if (HorizontalScrollSnap* snap = _scroll.get())
        snap->m_OnSelectionPageChangedEvent.Subscribe([this](int page) { OnPageChanged(page); }, this);
}

void ScrollManager::OnDisable() {
    if (HorizontalScrollSnap* snap = _scroll.get()) snap->m_OnSelectionPageChangedEvent.UnsubscribeOwner(this);
}

MyCell* ScrollManager::CellOf(int page) const {
    const UI::RectTransform* content = _content.get();
    // Page numbers are child indexes here, so one below zero or past the last child gives null,
    // which callers must check.
    if (!content || page < 0 || page >= static_cast<int>(content->children().size())) return nullptr;
    return content->children()[static_cast<size_t>(page)]->gameObject()->GetComponent<MyCell>();
}

void ScrollManager::OnPageChanged(int newId) {
    HorizontalScrollSnap* snap = _scroll.get();
    if (!snap) return;
    const int old = snap->_previousPage;
    if (MyCell* cell = CellOf(newId)) cell->Select();
    // When both numbers name the same page, narrowing the old cell would undo the widening just
    // done.
    if (newId != old)
        if (MyCell* cell = CellOf(old)) cell->Deselect();
    // Stepping from the last page to the first goes on forward; from the first to the last, back.
    const char* way = nullptr;
    // The wrap cases must come before the plain comparisons: with five pages, going from 4 to 0
    // logs "0 > 4", where newId < old alone would give " < ".
    if (old == _maxIdCell && newId == 0 && old != newId)
        way = " > ";
    else if (old == 0 && newId == _maxIdCell && old != newId)
        way = " < ";
    else if (newId > old)
        way = " > ";
    else if (newId < old)
        way = " < ";
    if (way) LogWarning(std::to_string(newId) + way + std::to_string(old));
}

void ScrollManager::VisitReferences(ReferenceVisitor& visit) {
    visit(_scroll);
    visit(_layout);
    visit(_content);
}

void ScrollManager2::OnEnable() {
    if (HorizontalScrollSnap* snap = scroll.get()) {
        snap->m_OnSelectionChangeStartEvent.Subscribe([this] { OnSelectionStart(); }, this);
        snap->m_OnSelectionChangeEndEvent.Subscribe([this](int page) { OnSelectionEnd(page); }, this);
    }
}

void ScrollManager2::OnDisable() {
    if (HorizontalScrollSnap* snap = scroll.get()) {
        snap->m_OnSelectionChangeStartEvent.UnsubscribeOwner(this);
        snap->m_OnSelectionChangeEndEvent.UnsubscribeOwner(this);
    }
}

void ScrollManager2::OnSelectionStart() {
    if (MyCell2* selected = curCellSelected.get()) selected->Deselect();
    for (const Ref<MyCell2>& c : cells)
        if (MyCell2* cell = c.get()) cell->MoveCenter();
}

void ScrollManager2::OnSelectionEnd(int idNewCell) {
    // An index with no cell leaves the row as the start phase set it, with no cell grown.
    if (idNewCell < 0 || idNewCell >= static_cast<int>(cells.size())) return;
    MyCell2* chosen = cells[static_cast<size_t>(idNewCell)].get();
    if (!chosen) return;
    const int holder = chosen->GetCellHolderIndex();
    for (const Ref<MyCell2>& c : cells) {
        MyCell2* cell = c.get();
        if (!cell || cell == chosen) continue;
        const int at = cell->GetCellHolderIndex();
        // Cells are compared by the sibling index of their pages, not by their place in the list,
        // so the list may be in any order. The chosen cell was skipped above and stays where
        // MoveCenter sent it.
        if (at < holder)
            cell->MoveLeft();
        else if (at > holder)
            cell->MoveRight();
    }
    chosen->Select();
    curCellSelected = chosen;
}

void ScrollManager2::VisitReferences(ReferenceVisitor& visit) {
    visit(scroll);
    for (auto& c : cells) visit(c);
    visit(curCellSelected);
}
