/*
 * Arranges children in a grid of equal cells. The two input passes report how much room the grid
 * wants, and the two layout passes then apply it. Without a fixed count, the number of columns
 * follows from the width, so the vertical input pass needs the final width. The horizontal layout
 * pass sets just anchors and sizes; positions on both axes wait for the vertical pass, when both
 * dimensions are known.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {
// Division rounded up: 7 children in 3 columns need 3 rows. A divisor of 0 or less gives 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minCols = 1, prefCols = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minCols = prefCols = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minCols = prefCols = CeilDiv(n, constraintCount_);
    } else {
        // Flexible grids need one column at least but prefer a roughly square shape: 7 children
        // ask for 3 columns.
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    }
    const float pad = padding().horizontal();
    // Each column is counted with a gap, then the one after the last is taken off: 3 columns of
    // 100 with spacing 10 take 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minCols) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(prefCols) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        const float width = rectTransform()->rect().width;
        // The small addition keeps an exact fit from rounding down to one column fewer. CellCounts
        // uses the same formula, so the reported height matches the columns later used.
        const int cols =
            std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        rows = CeilDiv(n, cols);
    }
    const float h = padding().vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void GridLayoutGroup::CellCounts(int& x, int& y) const {
    const int n = static_cast<int>(rectChildren().size());
    const Rect r = rectTransform()->rect();
    if (constraint_ == Constraint::FixedColumnCount) {
        x = constraintCount_;
        y = CeilDiv(n, x);
    } else if (constraint_ == Constraint::FixedRowCount) {
        y = constraintCount_;
        x = CeilDiv(n, y);
    } else {
        x = std::max(1, static_cast<int>(std::floor((r.width - padding().horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        y = std::max(1, static_cast<int>(std::floor((r.height - padding().vertical() + spacing_.y + 0.001f) /
                                                    (cellSize_.y + spacing_.y))));
    }
    // A fixed count with no children gives 0 on the other axis; callers divide by these numbers.
    x = std::max(x, 1);
    y = std::max(y, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* c : rectChildren()) {
        c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        c->SetSizeDelta(cellSize_);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& kids = rectChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cx = 1, cy = 1;
    CellCounts(cx, cy);
    // Relies on the order of Corner: odd values are the right-hand corners, and values from 2 up
    // are the lower ones.
    const int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
    int perMain, ax, ay;
    if (startAxis_ == Axis::Horizontal) {
        perMain = cx;
        // Cuts the grid down to the cells in use, so that alignment applies to the filled block: 2
        // children with room for 4 columns give ax = 2. The early return for n == 0 keeps the
        // clamp limits in order.
        ax = std::clamp(cx, 1, n);
        ay = std::clamp(cy, 1, CeilDiv(n, perMain));
    } else {
        perMain = cy;
        ay = std::clamp(cy, 1, n);
        ax = std::clamp(cx, 1, CeilDiv(n, perMain));
    }
    const float reqX = static_cast<float>(ax) * cellSize_.x + static_cast<float>(ax - 1) * spacing_.x;
    const float reqY = static_cast<float>(ay) * cellSize_.y + static_cast<float>(ay - 1) * spacing_.y;
    const float startX = GetStartOffset(0, reqX), startY = GetStartOffset(1, reqY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors within the used block: with 3 columns, the first child goes to column 2.
        if (cornerX == 1) px = ax - 1 - px;
        if (cornerY == 1) py = ay - 1 - py;
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

}  // namespace Engine::UI
