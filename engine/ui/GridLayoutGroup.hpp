#pragma once
// Children in cells of one size, filled row by row (or column by column) from a start corner;
// the number of columns or rows can be fixed, else as many fit as the rect allows.
#include "engine/ui/LayoutGroup.hpp"

namespace Engine::UI {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { Change(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { Change(spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { Change(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { Change(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { Change(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { Change(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void CellCounts(int& x, int& y) const;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine::UI
