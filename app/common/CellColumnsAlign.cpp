/*
 * Computes where a centred grid's first column begins and moves the element there when the
 * parent's width changes.
 */
#include "app/common/CellColumnsAlign.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;

namespace Tintora::Common {

float CellColumnsAlign::ColumnsLeft(float parentWidth) const {
    const float room = parentWidth - 2.0f * sidePadding;
    if (cellSize <= 0.0f || room <= 0.0f) return sidePadding;
    // A row of n cells has n - 1 gaps, so one gap is added before dividing. Width 1000, padding
    // 20, cells of 300 and spacing 20 give 980 / 320, so 3 columns, a row of 940 and a left edge
    // of 30.
    int n = std::max(1, static_cast<int>(std::floor((room + cellSpacing) / (cellSize + cellSpacing))));
    if (maxCellsPerRow > 0) n = std::min(n, maxCellsPerRow);
    const float row = static_cast<float>(n) * cellSize + static_cast<float>(n - 1) * cellSpacing;
    return std::max(0.0f, (parentWidth - row) * 0.5f);
}

void CellColumnsAlign::LateUpdate() {
    auto* rt = dynamic_cast<UI::RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<UI::RectTransform*>(rt->parent()) : nullptr;
    if (!parent) return;
    const float width = parent->rect().width;
    // Only the width is compared: new grid values take effect at its next change.
    if (width == _appliedWidth) return;
    _appliedWidth = width;
    const float left = ColumnsLeft(width);
    if (rt->anchorMin().x == rt->anchorMax().x) {
        rt->SetAnchoredPosition({left + extraLeft, rt->anchoredPosition().y});
    } else {
        rt->SetOffsetMin({left + extraLeft, rt->offsetMin().y});
        rt->SetOffsetMax({-left, rt->offsetMax().y});
    }
}

}  // namespace Tintora::Common
