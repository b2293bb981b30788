/*
 * Lowers the strip once, in Start, by the top inset converted to canvas units.
 */
#include "app/coloring/Panels/ToolsRectOffset.hpp"

#include "app/common/ScreenInsets.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void ToolsRectOffset::Awake() { _rectTransform = dynamic_cast<UI::RectTransform*>(transform()); }

void ToolsRectOffset::Start() {
    UI::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    // An inset of 60 pixels at scale 2 moves the strip by 30 units; one unit or less is ignored.
    const float n = Common::ScreenInsets::TopInset() / Common::ScreenInsets::ScaleFactor(canvas.get());
    if (n <= 1.0f) return;
    Vector2 p = rt->anchoredPosition();
    p.y -= n;
    rt->SetAnchoredPosition(p);
}

}  // namespace Tintora::Coloring
