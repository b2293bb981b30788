#include "app/coloring/Finish/FinishFrontGroup.hpp"

#include "app/common/ScreenInsets.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void FinishFrontGroup::SetTopOffset() {
    if (!_rect) _rect = dynamic_cast<UI::RectTransform*>(transform());
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    // The canvas may not be placed for this screen yet when the finish screen is first set up.
    const float s = Common::ScreenInsets::ScaleFactor(canvas.get());
    const float scale = s > 0.0f ? s : 1.0f;
    const Rect safe = UI::SafeArea::rect();
    rt->SetOffsetMax({0.0f, -(static_cast<float>(Screen::height()) - (safe.height + safe.y)) / scale});
}

void FinishFrontGroup::VisitReferences(ReferenceVisitor& visit) {
    visit(canvas);
    visit(_rect);
}

}  // namespace Tintora::Coloring
