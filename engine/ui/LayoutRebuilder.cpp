/*
 * Gathers the roots of UI subtrees that need layout and lays each out in four walks: width inputs,
 * width controllers, height inputs, height controllers. Marking climbs to the outermost root and
 * queues it; the flush drops dead, inactive and nested roots and rebuilds the rest. One static
 * State carries the queue, the running flag and the counter, and while the flag is up new marks
 * are ignored.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/ILayoutController.hpp"
#include "engine/ui/ILayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {
struct State {
    std::vector<Ref<RectTransform>> queue;
    bool rebuilding = false;
    unsigned rebuilds = 0;
};
State& S() {
    static State s;
    return s;
}

bool HasGroup(const Transform* t) {
    for (LayoutGroup* g : t->gameObject()->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) return true;
    return false;
}

bool HasController(const Transform* t) {
    for (auto& c : t->gameObject()->components())
        if (c->isActiveAndEnabled() && dynamic_cast<ILayoutController*>(c.get())) return true;
    return false;
}

// Children run before their parent, so a group that sums its children's sizes finds them already
// calculated. An inactive object cuts off its whole subtree.
template <class F>
void PostOrder(RectTransform* rt, F f) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) PostOrder(r, f);
    f(rt);
}

// The parent runs first, since the rect it gives a child is what the child's own controllers start
// from.
template <class F>
void PreOrder(RectTransform* rt, F f) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    f(rt);
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) PreOrder(r, f);
}

void Controllers(RectTransform* rt, bool horizontal) {
    // Fitters of an object first, then its groups.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& c : rt->gameObject()->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* lc = dynamic_cast<ILayoutController*>(c.get());
            // Pass 0 takes controllers with controlsSelf() true, pass 1 the others, so a group
            // arranges children inside the fitted size.
            if (!lc || lc->controlsSelf() != (pass == 0)) continue;
            if (horizontal)
                lc->SetLayoutHorizontal();
            else
                lc->SetLayoutVertical();
        }
}

void Inputs(RectTransform* rt, bool horizontal) {
    for (auto& c : rt->gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            if (horizontal)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }
}

void Rebuild(RectTransform* root) {
    State& s = S();
    // A rebuild started inside another must leave the flag up for the outer one, so the call that
    // raised it lowers it.
    const bool outer = !s.rebuilding;
    s.rebuilding = true;
    ++s.rebuilds;
    PostOrder(root, [](RectTransform* rt) { Inputs(rt, true); });
    PreOrder(root, [](RectTransform* rt) { Controllers(rt, true); });
    // Heights come second because they may depend on the widths just set, as with wrapped text.
    PostOrder(root, [](RectTransform* rt) { Inputs(rt, false); });
    PreOrder(root, [](RectTransform* rt) { Controllers(rt, false); });
    if (outer) s.rebuilding = false;
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    State& s = S();
    if (!rt || s.rebuilding || !rt->gameObject() || !rt->gameObject()->activeInHierarchy()) return;
    RectTransform* root = rt;
    // With C under B under A and groups on A and B, marking C queues A; without a group on B the
    // climb stops at C.
    for (Transform* p = rt->parent(); p; p = p->parent()) {
        auto* pr = dynamic_cast<RectTransform*>(p);
        if (!pr || !HasGroup(pr)) break;
        root = pr;
    }
    if (root == rt && !HasController(rt)) {
        // Nothing lays this object out; only its parent's group (if any) could care.
        return;
    }
    for (const auto& q : s.queue)
        if (q.get() == root) return;
    s.queue.emplace_back(root);
}

// Starts at rt itself, without climbing, and leaves a queued entry in place, so a marked rt is
// laid out again by RebuildMarked.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt) Rebuild(rt);
}

void LayoutRebuilder::RebuildMarked() {
    State& s = S();
    // Comes before the emptiness test, so groups marked here are rebuilt in this same call.
    LayoutGroup::MarkGroupsWithChangedChildren();
    if (s.queue.empty()) return;
    auto queue = std::move(s.queue);
    s.queue.clear();
    // Outer roots first; a root inside another one is rebuilt with it.
    std::vector<RectTransform*> roots;
    // A mark on an object since destroyed or switched off is dropped, not kept for later.
    for (auto& r : queue)
        if (RectTransform* rt = r.get(); rt && rt->gameObject()->activeInHierarchy()) roots.push_back(rt);
    for (RectTransform* rt : roots) {
        bool inner = false;
        for (RectTransform* other : roots)
            if (other != rt && rt->IsChildOf(other)) inner = true;
        if (!inner) Rebuild(rt);
    }
}

bool LayoutRebuilder::isRebuilding() { return S().rebuilding; }
unsigned LayoutRebuilder::rebuildCount() { return S().rebuilds; }

}  // namespace Engine::UI
