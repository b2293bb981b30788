/*
 * Tweens the tab's anchored x, with the expanded flag choosing the target and changing when the
 * slide has finished.
 */
#include "app/coloring/Panels/DebugButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void DebugButton::Awake() { _transform = dynamic_cast<UI::RectTransform*>(transform()); }

void DebugButton::OnClick() {
    UI::RectTransform* rt = _transform.get();
    if (!rt) return;
    // Ends a slide still running, so that two tweens do not write x at once.
    Tweens::Kill(rt);
    const UI::RectTransform* panel = debugPanel.get();
    // With a panel 300 wide, a closed tab goes to 300 and an open one to 0.
    const float to = _expanded || !panel ? 0.0f : panel->rect().width;
    Ref<UI::RectTransform> ref(rt);
    Ref<DebugButton> self(this);
    Tweens::To(
        TweenTarget(rt), [ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
        [ref](float x) {
            // The current y is read back at each step, so the slide leaves it alone.
            if (UI::RectTransform* r = ref.get()) r->SetAnchoredPosition({x, r->anchoredPosition().y});
        },
        to, SlideSeconds)
        // Flipped only once there: a click during the slide turns it round from where it is.
        .OnComplete([self] {
            if (DebugButton* b = self.get()) b->_expanded = !b->_expanded;
        });
}

void DebugButton::VisitReferences(ReferenceVisitor& visit) {
    visit(debugPanel);
    visit(_transform);
}

}  // namespace Tintora::Coloring
