/*
 * Lists every existing group and works out what the groups on and above a transform add up to. The
 * three queries share one upward walk, ForGroups, and differ in what they combine and when they
 * stop.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderDigest.hpp"

namespace Engine::UI {
namespace {
std::vector<CanvasGroup*>& Registry() {
    static std::vector<CanvasGroup*> list;
    return list;
}

// Visits the enabled groups from `t` upwards until one ignores its parents; stops when `visit`
// returns false.
template <class F>
void ForGroups(const Transform* t, F visit) {
    for (; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            if (!(c->uiRoles() & Component::UiCanvasGroup) || c->isDestroying()) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            // Visited before its ignoreParentGroups is checked, so a group that cuts off its
            // parents still counts itself.
            if (!visit(g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float a = 1.0f;
    ForGroups(t, [&](CanvasGroup* g) {
        a *= Mathf::Clamp01(g->alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const Transform* t) {
    bool v = true;
    // The assignment's value is the visitor's result, so the first false ends the walk and stays
    // in v.
    ForGroups(t, [&](CanvasGroup* g) { return (v = g->interactable); });
    return v;
}

CanvasGroup::CanvasGroup() { Registry().push_back(this); }

// A copy doesn't run the default constructor's body, so it has to be listed here.
void CanvasGroup::OnCopied() { Registry().push_back(this); }
CanvasGroup::~CanvasGroup() {
    auto& l = Registry();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<CanvasGroup*>& CanvasGroup::all() { return Registry(); }

uint64_t CanvasGroup::FlagsDigest() {
    static int frame = -1;
    static uint64_t value = 0;
    // Computed on the first call of a frame; flags changed later in that frame are picked up by
    // the next frame's digest.
    if (frame == Time::frameCount()) return value;
    frame = Time::frameCount();
    RenderDigest d;
    for (const CanvasGroup* g : Registry()) {
        d.Mix(g->GetInstanceID());
        d.Mix(g->interactable);
        d.Mix(g->ignoreParentGroups);
    }
    value = d.value();
    return value;
}

bool CanvasGroup::BlocksRaycasts(const Transform* t) {
    bool v = true;
    ForGroups(t, [&](CanvasGroup* g) { return (v = g->blocksRaycasts); });
    return v;
}

}  // namespace Engine::UI
