#pragma once
// Settings of a recycling grid: the list's items are rows (columns for a horizontal grid) of
// cells made from itemTemplate.
#include "engine/ui/RecyclerParams.hpp"

namespace Engine::UI {

class GridParams : public RecyclerParams {
public:
    // Across the scroll axis 0 or less: the cells share the row's length. Along it 0 or less:
    // square cells.
    Vector2 cellSize{0.0f, 0.0f};
    // Between the cells of a row.
    float cellSpacing = 0.0f;
    // 0 or less: as many as fit (fixed-size cells) or 1 (shared length).
    int maxCellsPerRow = 0;
};

}  // namespace Engine::UI
