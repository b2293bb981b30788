/*
 * Adds the bottom inset, converted from pixels to canvas units, to the element's top offset once,
 * using the rect cached in Awake.
 */
#include "app/common/BottomSafeArea.hpp"

#include "app/common/ScreenInsets.hpp"

void BottomSafeArea::Awake() { _rect = dynamic_cast<Engine::UI::RectTransform*>(transform()); }

void BottomSafeArea::Start() {
    Engine::UI::RectTransform* rt = _rect;
    if (!rt) return;
    using Tintora::Common::ScreenInsets;
    Engine::Vector2 max = rt->offsetMax();
    max.y += ScreenInsets::BottomInset() * ScreenInsets::CanvasPerPixel(canvas);
    rt->SetOffsetMax(max);
}
