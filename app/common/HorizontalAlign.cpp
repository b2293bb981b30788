/*
 * Caches the element's components in Awake, then a coroutine begun in Start hands the layout from
 * the size fitter to the row.
 */
#include "app/common/HorizontalAlign.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Common {

void HorizontalAlign::Awake() {
    _rectTransform = dynamic_cast<Engine::UI::RectTransform*>(transform());
    _layoutElement = gameObject()->GetComponent<Engine::UI::LayoutElement>();
    _sizeFitter = gameObject()->GetComponent<Engine::UI::ContentSizeFitter>();
}

void HorizontalAlign::Start() { Engine::StartCoroutine(this, Align()); }

Engine::Routine HorizontalAlign::Align() {
    // The fitter sizes the element in the first frame's layout pass.
    co_await Engine::NextFrame();
    if (Engine::UI::LayoutElement* element = _layoutElement) {
        // The width is copied before the fitter goes off and the row comes on, so the row already
        // finds it as the preferred width. A missing component only skips its own step.
        if (Engine::UI::RectTransform* rt = _rectTransform) element->SetPreferredWidth(rt->rect().width);
        element->SetEnabled(true);
    }
    if (Engine::UI::ContentSizeFitter* fitter = _sizeFitter) fitter->SetEnabled(false);
    if (Engine::UI::HorizontalLayoutGroup* row = parent) row->SetEnabled(true);
}

}  // namespace Tintora::Common
