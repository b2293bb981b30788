/*
 * Lays a flat run of cells out in rows and hands RecyclerView the rows as its items. Cell indices
 * come in from callers and are turned into a row and a position within it by dividing by the cells
 * per row. That number is cached in perRow_ when the rows are counted, because the cells in an
 * existing row were made and placed for it. When a new count comes out differently, the holders
 * are dropped before the row count is set again. The base class then asks for rows through
 * MakeHolder, BindHolder and HolderRecycling, which pass the work on to the per-cell virtuals.
 */
#pragma once
// A recycling grid: cells made from the item template, CellsPerRow() to a row (a column for a
// horizontal grid), only the rows in view alive. Indices in this interface are cell indices;
// a derived adapter binds a cell in UpdateCellViewsHolder.
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/core/PerInstance.hpp"
#include "engine/ui/CellGroupViewsHolder.hpp"
#include "engine/ui/GridParams.hpp"
#include "engine/ui/RecyclerView.hpp"

namespace Engine::UI {

// MakeHolder, BindHolder and HolderRecycling are final: the casts to CellGroup and the index
// arithmetic here hold because a derived adapter can change how a cell is made or filled, but not
// what a row is.
template <class TParams, class TCellViewsHolder>
class GridAdapter : public RecyclerView {
    ENGINE_COMPONENT_BASE(GridAdapter)
    static_assert(std::is_base_of_v<GridParams, TParams>);
    static_assert(std::is_base_of_v<ViewsHolder, TCellViewsHolder>);

public:
    using CellGroup = CellGroupViewsHolder<TCellViewsHolder>;

    TParams parameters;
    RecyclerParams& BaseParameters() override { return parameters; }
    using RecyclerView::BaseParameters;

    // Counts cells, while SetCount is given rows. Do not use this value as a number of rows.
    int GetItemsCount() const override { return cellsCount_; }
    int GetCellsCount() const { return cellsCount_; }
    // Cells in a row now (at least 1).
    int CellsPerRow() const { return perRow_ > 0 ? perRow_ : ComputeCellsPerRow(); }
    // Rows are made again when this changes the cells per row.
    void SetMaxCellsPerRow(int count) {
        // The limit is stored first because CheckCellsPerRow compares a fresh count with perRow_.
        // Before initialization that check returns at once, and the limit takes effect when the
        // rows are first counted.
        parameters.maxCellsPerRow = count;
        CheckCellsPerRow();
    }

    void ResetItems(int cellsCount, bool contentPanEndEdgeStationary = false, bool keepVelocity = false) override {
        Init();
        const int n = ComputeCellsPerRow();
        // A holder has cells for the old perRow_, placed for that number, so it can't be reused
        // for another one. A perRow_ of 0 means no count has been taken yet.
        if (n != perRow_ && perRow_ > 0) DropHolders();
        // Must be set before RowsFor, which prefers the cached number. cellsCount_ likewise comes
        // before SetCount, since binding compares cell indices with it.
        perRow_ = n;
        cellsCount_ = std::max(0, cellsCount);
        SetCount(RowsFor(cellsCount_), contentPanEndEdgeStationary, keepVelocity, true);
    }
    // Cells after `index` move along the rows, so every visible row is bound again.
    void InsertItems(int index, int count, bool contentPanEndEdgeStationary = false,
                     bool keepVelocity = false) override {
        (void)index;
        // Zero or a negative count leaves the list untouched, so this can't be used to remove
        // cells.
        if (count <= 0) return;
        ResetItems(cellsCount_ + count, contentPanEndEdgeStationary, keepVelocity);
    }
    void ScrollTo(int cellIndex, float normalizedOffsetFromViewportStart = 0.0f,
                  float normalizedPositionOfItemPivotToUse = 0.0f) override {
        Init();
        // With 4 cells per row, cell 10 scrolls to row 2, and so do cells 8, 9 and 11. The offset
        // and pivot apply to the row.
        ScrollToIndex(RowOf(cellIndex), normalizedOffsetFromViewportStart, normalizedPositionOfItemPivotToUse);
    }
    bool SmoothScrollTo(int cellIndex, float duration, float normalizedOffsetFromViewportStart = 0.0f,
                        float normalizedPositionOfItemPivotToUse = 0.0f, std::function<void()> onDone = {}) override {
        Init();
        return SmoothScrollToIndex(RowOf(cellIndex), duration, normalizedOffsetFromViewportStart,
                                   normalizedPositionOfItemPivotToUse, std::move(onDone));
    }

    // The row at a position among the visible ones, or null.
    CellGroup* GetCellGroupViewsHolder(int visiblePosition) const {
        // The cast holds because MakeHolder makes nothing but CellGroup.
        return static_cast<CellGroup*>(HolderAt(visiblePosition));
    }
    // The holder showing the cell, or null when it is not in view.
    TCellViewsHolder* GetCellViewsHolderIfVisible(int cellIndex) const {
        // Without this check an index past the end could find the hidden spare cells of a last row
        // that is partly filled.
        if (cellIndex < 0 || cellIndex >= cellsCount_) return nullptr;
        auto* g = static_cast<CellGroup*>(HolderOf(RowOf(cellIndex)));
        if (!g) return nullptr;
        const size_t j = static_cast<size_t>(cellIndex % CellsPerRow());
        // A row can hold fewer cells than perRow_, because MakeHolder leaves out those that could
        // not be created.
        return j < g->cells.size() ? g->cells[j].get() : nullptr;
    }

protected:
    GridAdapter() = default;

    // A new cell from the item template, under its row.
    virtual std::unique_ptr<TCellViewsHolder> CreateCellViewsHolder(CellGroup& group) {
        // The index -1 stands for a cell that shows nothing; BindHolder assigns the real one.
        auto vh = std::make_unique<TCellViewsHolder>();
        vh->Init(parameters.itemTemplate.get(), group.root.get(), -1);
        return vh;
    }
    // Runs once for a cell, after it has been placed and its ownership has moved into group.cells.
    virtual void OnCellViewsHolderCreated(TCellViewsHolder& cell, CellGroup& group) { (void)cell, (void)group; }
    // Shows the cell cell.itemIndex.
    virtual void UpdateCellViewsHolder(TCellViewsHolder& cell) = 0;
    // Before the cell moves to another cell index (newCellIndex) or is hidden (-1).
    virtual void OnBeforeRecycleOrDisableCellViewsHolder(TCellViewsHolder& cell, int newCellIndex) {
        (void)cell, (void)newCellIndex;
    }

    void LateUpdate() override {
        // The count depends on CrossSize(), so a changed size is noticed here, before the base
        // class updates with rows of the wrong length.
        CheckCellsPerRow();
        RecyclerView::LateUpdate();
    }

    float ItemSize() const override {
        const float along = parameters.vertical() ? parameters.cellSize.y : parameters.cellSize.x;
        // Falls back to the size across, which makes the cells square.
        return along > 0 ? along : CellAcross();
    }

private:
    int ComputeCellsPerRow() const {
        const float across = parameters.vertical() ? parameters.cellSize.x : parameters.cellSize.y;
        const int max = parameters.maxCellsPerRow;
        // Cells that share the row have no size of their own to fit, so the limit itself is the
        // count, raised to 1 if it is unset.
        if (across <= 0) return std::max(1, max);
        const float room = CrossSize();
        // A row of n cells has n - 1 gaps, so one gap is added to the room before dividing. With
        // room 320, cells of 100 and spacing 10, 330 / 110 gives 3; without the added gap it would
        // give 2.
        int fit = static_cast<int>(std::floor((room + parameters.cellSpacing) / (across + parameters.cellSpacing)));
        // At least one cell even when the room is narrower than a cell, since the count is used as
        // a divisor.
        fit = std::max(1, fit);
        return max > 0 ? std::min(max, fit) : fit;
    }
    float CellAcross() const {
        const float across = parameters.vertical() ? parameters.cellSize.x : parameters.cellSize.y;
        if (across > 0) return across;
        const int n = CellsPerRow();
        // What is left after the gaps, split evenly: 320 across with 3 cells and spacing 10 gives
        // (320 - 20) / 3 = 100. It stops at 0 when the gaps alone exceed the room.
        return std::max(0.0f,
                        (CrossSize() - parameters.cellSpacing * static_cast<float>(n - 1)) / static_cast<float>(n));
    }
    int RowsFor(int cells) const {
        const int n = CellsPerRow();
        // Rounds up so that a partly filled last row counts: 10 cells at 4 per row make 3 rows,
        // and 0 cells make none.
        return (cells + n - 1) / n;
    }
    // Negative indices go to row 0. There is no upper limit here, so an index past the end can
    // give a row past the last.
    int RowOf(int cellIndex) const { return std::max(0, cellIndex) / CellsPerRow(); }

    void CheckCellsPerRow() {
        if (!IsInitialized()) return;
        const int n = ComputeCellsPerRow();
        if (n == perRow_) return;
        DropHolders();
        perRow_ = n;
        // perRow_ has to hold the new number by now, because RowsFor reads it. The scroll velocity
        // is kept, so a change of size during a scroll does not stop it.
        SetCount(RowsFor(cellsCount_), false, true, true);
    }

    // Runs once for a cell, when its row is made. The positions are relative to the row's rect
    // through the anchors, and they are valid for this n only.
    void PlaceCell(RectTransform* r, int j, int n) const {
        const bool vertical = parameters.vertical();
        // Index from the low end of the cross axis: left to right, or bottom to top for the
        // columns of a horizontal grid, whose first cell is at the top.
        const int k = vertical ? j : n - 1 - j;
        const float sp = parameters.cellSpacing;
        const float across = vertical ? parameters.cellSize.x : parameters.cellSize.y;
        const float fn = static_cast<float>(n);
        r->SetPivot({0.5f, 0.5f});
        if (across <= 0) {
            const float a0 = static_cast<float>(k) / fn, a1 = static_cast<float>(k + 1) / fn;
            // The anchors cut the row into n equal parts and these offsets take the gaps out
            // evenly. For a row 320 wide, n = 3 and sp = 10, the parts are 106.67 wide; cell 0
            // spans 0 to 100, cell 1 spans 110 to 210 and cell 2 spans 220 to 320.
            const float o0 = static_cast<float>(k) * sp / fn, o1 = static_cast<float>(k + 1 - n) * sp / fn;
            if (vertical) {
                r->SetAnchors({a0, 0}, {a1, 1});
                r->SetOffsetMin({o0, 0});
                r->SetOffsetMax({o1, 0});
            } else {
                r->SetAnchors({0, a0}, {1, a1});
                r->SetOffsetMin({0, o0});
                r->SetOffsetMax({0, o1});
            }
        } else {
            // Fixed-size cells are centred as a block, with leftover room split between both
            // sides. Three cells of 100 with spacing 10 have their centres at -110, 0 and 110 from
            // the row's middle.
            const float at = (static_cast<float>(k) - (fn - 1.0f) * 0.5f) * (across + sp);
            if (vertical) {
                r->SetAnchors({0.5f, 0}, {0.5f, 1});
                r->SetSizeDelta({across, 0});
                r->SetAnchoredPosition({at, 0});
            } else {
                r->SetAnchors({0, 0.5f}, {1, 0.5f});
                r->SetSizeDelta({0, across});
                r->SetAnchoredPosition({0, at});
            }
        }
    }

    std::unique_ptr<ViewsHolder> MakeHolder(int row) final {
        // Covers a row requested before a count was cached; the loop below and later index lookups
        // must use the same number.
        if (perRow_ <= 0) perRow_ = ComputeCellsPerRow();
        auto group = std::make_unique<CellGroup>();
        group->root =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("CellGroup", content())->transform());
        group->itemIndex = row;
        for (int j = 0; j < perRow_; ++j) {
            std::unique_ptr<TCellViewsHolder> cell = CreateCellViewsHolder(*group);
            if (!cell || !cell->root.get()) continue;
            // An override of CreateCellViewsHolder may have put the cell under another parent, and
            // PlaceCell needs the row as the parent for its anchors.
            if (cell->root->parent() != group->root.get()) cell->root->SetParent(group->root.get(), false);
            PlaceCell(cell->root.get(), j, perRow_);
            // Taken before the move, which leaves cell null.
            TCellViewsHolder* raw = cell.get();
            group->cells.push_back(std::move(cell));
            OnCellViewsHolderCreated(*raw, *group);
        }
        return group;
    }

    void BindHolder(ViewsHolder& vh) final {
        auto& group = static_cast<CellGroup&>(vh);
        const int n = perRow_ > 0 ? perRow_ : 1;
        group.activeCellsCount = 0;
        for (size_t j = 0; j < group.cells.size(); ++j) {
            TCellViewsHolder& cell = *group.cells[j];
            GameObject* go = cell.gameObject();
            if (!go) continue;
            // With 4 cells per row, row 2 covers cells 8 to 11. If there are 10 cells, 8 and 9 are
            // shown while the last two are hidden with index -1.
            const int idx = group.itemIndex * n + static_cast<int>(j);
            if (idx < cellsCount_) {
                if (!go->activeSelf()) go->SetActive(true);
                // Set before UpdateCellViewsHolder, which learns from it what to show.
                cell.itemIndex = idx;
                ++group.activeCellsCount;
                UpdateCellViewsHolder(cell);
            } else {
                if (go->activeSelf()) go->SetActive(false);
                cell.itemIndex = -1;
            }
        }
    }

    void HolderRecycling(ViewsHolder& vh, int newRow) final {
        auto& group = static_cast<CellGroup&>(vh);
        const int n = perRow_ > 0 ? perRow_ : 1;
        for (size_t j = 0; j < group.cells.size(); ++j) {
            TCellViewsHolder& cell = *group.cells[j];
            // A cell that is showing nothing has nothing to give up, so it gets no notice.
            if (cell.itemIndex < 0) continue;
            const int next = newRow < 0 ? -1 : newRow * n + static_cast<int>(j);
            // A target past the last cell is reported as hidden. With 10 cells at 4 per row, a
            // full row moving from 0 to 2 reports 8, 9, -1 and -1.
            OnBeforeRecycleOrDisableCellViewsHolder(cell, next < cellsCount_ ? next : -1);
        }
    }

    Engine::PerInstance<int> cellsCount_{0};
    Engine::PerInstance<int> perRow_{0};  // cells in the rows that exist
};

}  // namespace Engine::UI
