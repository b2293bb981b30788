/*
 * Applies the enabled changes in a fixed order, shift, edge offsets, size, then scale, so a new
 * size overrides the extent the offsets gave.
 */
#include "app/common/TabletRectEdit.hpp"

namespace Tintora::Utils {
namespace {
// Compared exactly, so a real value of -1 cannot be asked for.
constexpr float kKeep = -1.0f;
float Pick(float value, float current) { return value == kKeep ? current : value; }
}  // namespace

void TabletRectEdit::ApplyTo(Engine::UI::RectTransform& rect) const {
    using Axis = Engine::UI::RectTransform::Axis;
    if (isMove) rect.SetAnchoredPosition(rect.anchoredPosition() + addXYPosition);
    if (isCompressStretch) {
        // Both corners are read before either is written, so a kept value is the one from before
        // the edit. A right inset of 30 becomes an offsetMax.x of -30.
        const Engine::Vector2 min = rect.offsetMin(), max = rect.offsetMax();
        rect.SetOffsetMin({Pick(newOffsetLeft, min.x), Pick(newOffsetBottom, min.y)});
        // Right and top are insets from the anchors, so they count inwards.
        rect.SetOffsetMax(
            {newOffsetRight == kKeep ? max.x : -newOffsetRight, newOffsetTop == kKeep ? max.y : -newOffsetTop});
    }
    if (isChangeWidthHeight) {
        if (newWidth != kKeep) rect.SetSizeWithCurrentAnchors(Axis::Horizontal, newWidth);
        if (newHeight != kKeep) rect.SetSizeWithCurrentAnchors(Axis::Vertical, newHeight);
    }
    if (isChangeScale) {
        const Engine::Vector3 s = rect.localScale();
        rect.SetLocalScale({Pick(newScaleX, s.x), Pick(newScaleY, s.y), Pick(newScaleZ, s.z)});
    }
}

}  // namespace Tintora::Utils
