#include "app/coloring/Finish/FinishFrontGroup.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void FinishFrontGroup::SetTopOffset() {
    if (!_rect) _rect = dynamic_cast<UI::RectTransform*>(transform());
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const Rect safe = UI::SafeArea::rect();
    rt->SetOffsetMax({0.0f, -(static_cast<float>(Screen::height()) - (safe.height + safe.y)) / scale});
}

void FinishFrontGroup::RemapReferences(const CloneMap& map) {
    map.Remap(canvas);
    map.Remap(_rect);
}

}  // namespace Tintora::Coloring
