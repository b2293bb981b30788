#pragma once
// Lines an element up with the cells of a centred grid laid across its parent's width: its
// left edge goes where the first column's cells begin (and, for an element stretched across,
// its right edge where the last column ends). A wide window centres the grid; what stands above
// it then moves in with it instead of keeping to the window's edge.
#include "engine/core/Component.hpp"

namespace Tintora::Common {

class CellColumnsAlign : public Engine::Component {
    ENGINE_COMPONENT(CellColumnsAlign)
public:
    // The grid's values, in the parent's units.
    float cellSize = 0.0f;
    float cellSpacing = 0.0f;
    float sidePadding = 0.0f;
    int maxCellsPerRow = 0;  // 0: as many as fit
    // Beyond the columns' edge (a title beside a logo).
    float extraLeft = 0.0f;

    // Where the first column's cells begin for a parent this wide.
    float ColumnsLeft(float parentWidth) const;

protected:
    void LateUpdate() override;

private:
    float _appliedWidth = -1.0f;
};

}  // namespace Tintora::Common
