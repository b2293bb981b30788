#pragma once
// One row of a recycling grid: the row's object and the holders of its cells, made once and
// rebound as the row is recycled. Cells past the last item are inactive.
#include <memory>
#include <vector>

#include "engine/ui/ViewsHolder.hpp"

namespace Engine::UI {

template <class TCellViewsHolder>
class CellGroupViewsHolder : public ViewsHolder {
public:
    std::vector<std::unique_ptr<TCellViewsHolder>> cells;
    // Cells that show an item.
    int activeCellsCount = 0;
};

}  // namespace Engine::UI
