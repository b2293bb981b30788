/*
 * Shifts or shrinks the element once in Start, with the insets converted through CanvasPerPixel.
 * The bottom flag is looked at first; otherwise the pivot decides, and a pivot y other than 0.5 or
 * 1 leaves the element as it is.
 */
#include "app/common/SimpleNotchOffset.hpp"

#include "app/common/ScreenInsets.hpp"
#include "app/core/Configs/GameConfig.hpp"

namespace Tintora::Common {

void SimpleNotchOffset::Awake() { _rectTransform = dynamic_cast<Engine::UI::RectTransform*>(transform()); }

void SimpleNotchOffset::Start() {
    Engine::UI::RectTransform* rt = _rectTransform;
    if (!rt) return;
    const float perPixel = ScreenInsets::CanvasPerPixel(canvas);
    const float half = ScreenInsets::TotalInset() * 0.5f * perPixel;
    if (bottom) {
        const float banner = gameConfig ? gameConfig->CurrentOffset() : 0.0f;
        Engine::Vector2 min = rt->offsetMin();
        min.y += (ScreenInsets::BottomInset() + banner) * perPixel;
        rt->SetOffsetMin(min);
        return;
    }
    const float pivotY = rt->pivot().y;
    const float shift = half * offsetCoefficient;
    if (pivotY == 0.5f) {
        Engine::Vector2 p = rt->anchoredPosition();
        // Dropping the centre by half the lost height keeps the bottom edge in place: a shift of
        // 40 lowers the top by 40.
        p.y -= shift * 0.5f;
        rt->SetAnchoredPosition(p);
        Engine::Vector2 size = rt->sizeDelta();
        size.y -= shift;
        rt->SetSizeDelta(size);
    } else if (pivotY == 1.0f) {
        Engine::Vector2 p = rt->anchoredPosition();
        p.y -= shift;
        rt->SetAnchoredPosition(p);
    }
}

}  // namespace Tintora::Common
