/*
 * Picks one size per question from an object's ILayoutElement components, by priority and then by
 * value, and tells layout code which objects to skip.
 */
#include "engine/ui/LayoutUtility.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/ILayoutElement.hpp"
#include "engine/ui/LayoutElement.hpp"

namespace Engine::UI {
namespace {
// A negative size means no opinion and is passed over. The highest priority wins and a tie takes
// the larger value: 50 and 80 at priority 0 with 30 at priority 1 give 30. The fallback is
// returned when nothing answers, and for a null rt.
float Read(const RectTransform* rt, float (ILayoutElement::*get)() const, float fallback) {
    if (!rt) return fallback;
    float best = fallback;
    int bestPriority = -1 << 30;
    for (auto& c : rt->gameObject()->components()) {
        if (!c->enabled() || !c->IsAlive()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        const float v = (e->*get)();
        if (v < 0.0f) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return Read(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    const float pref = Read(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f);
    return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return Read(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    if (!rt) return true;
    // Asked for every child of every layout group each frame: no dynamic_cast, no list.
    for (auto& c : rt->gameObject()->components()) {
        // The role bit stands in for the type check: the static_cast below needs it to be set on
        // LayoutElement components alone.
        if (!(c->uiRoles() & Component::UiLayoutElement) || c->isDestroying()) continue;
        const auto* e = static_cast<const LayoutElement*>(c.get());
        if (e->enabled() && e->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Engine::UI
