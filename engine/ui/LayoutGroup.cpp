/*
 * Gathers the children to lay out, stores the group's own size totals and gives derived groups the
 * helpers to place children. Enabled groups sit in a static registry, which
 * MarkGroupsWithChangedChildren scans by comparing each group's child signature with the one from
 * its last layout. Property changes, rect changes and changed children all end in SetDirty.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {
// Holds raw pointers, so a group must take itself out when it is disabled or destroyed.
std::vector<LayoutGroup*>& Registry() {
    static std::vector<LayoutGroup*> list;
    return list;
}
}  // namespace

LayoutGroup::~LayoutGroup() {
    // The event's callback captures this, so it must not outlive the group.
    Unsubscribe();
    if (registered_) {
        auto& l = Registry();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    if (RectTransform* rt = rectTransform()) {
        // Remembered so that Unsubscribe later reaches the same rect.
        subscribed_ = rt;
        // A new size of the group (its parent resized it) needs a new layout of its children.
        rt->rectChanged().Subscribe([this](RectTransform*) { SetDirty(); }, this);
    }
    SetDirty();
}

void LayoutGroup::Unsubscribe() {
    if (RectTransform* rt = subscribed_.get()) rt->rectChanged().UnsubscribeOwner(this);
    subscribed_.Reset();
}

void LayoutGroup::OnDisable() {
    Unsubscribe();
    if (registered_) {
        auto& l = Registry();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        registered_ = false;
        // What it laid out keeps its place, but whoever lays the group out must look again.
        if (gameObject() && gameObject()->activeInHierarchy())
            if (auto* p = dynamic_cast<RectTransform*>(transform()->parent())) LayoutRebuilder::MarkLayoutForRebuild(p);
    }
}

// Mixes the child pointers in order, so adding, removing or reordering children changes the value.
// The filter must match the one in CalculateLayoutInputHorizontal, or changes to the laid-out set
// go unnoticed.
uint64_t LayoutGroup::ChildrenSignature() const {
    uint64_t h = 1469598103934665603ull;
    for (Transform* c : transform()->children()) {
        if (!(c->uiRoles() & Component::UiRectTransform) || !c->gameObject()->activeSelf()) continue;
        if (LayoutUtility::IgnoresLayout(static_cast<RectTransform*>(c))) continue;
        h = (h ^ reinterpret_cast<uintptr_t>(c)) * 1099511628211ull;
    }
    return h;
}

void LayoutGroup::MarkGroupsWithChangedChildren() {
    // A group stays out of date until CalculateLayoutInputHorizontal stores a new signature, so
    // until then each call marks it again.
    for (LayoutGroup* g : Registry())
        if (g->isActiveAndEnabled() && g->ChildrenSignature() != g->laidOutSignature_) g->SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* c : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        if (!rt || !c->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(rt)) continue;
        rectChildren_.push_back(rt);
    }
    laidOutSignature_ = ChildrenSignature();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment_) : AnchorY(childAlignment_);
}

// With width 200, left and right padding 10 and content 100, the surplus is 80; an alignment of
// 0.5 gives 10 + 40 = 50. Content that is too large makes the surplus negative and shifts the
// start outwards.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const Rect r = rectTransform()->rect();
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    // The size delta equals the real size when the child's anchors coincide on this axis.
    const Vector2 sd = child->sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

// Changes one axis and leaves the other's anchors and size alone. Since y points up, positions
// from the top are negative: pos 10, size 30 and pivot 0.5 give -10 - 15 = -25, while the same
// numbers on x give 25.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    Vector2 mn = child->anchorMin(), mx = child->anchorMax(), sd = child->sizeDelta();
    if (axis == 0) {
        mn.x = mx.x = 0.0f;
        sd.x = size;
    } else {
        mn.y = mx.y = 1.0f;
        sd.y = size;
    }
    child->SetAnchors(mn, mx);
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    const Vector2 pv = child->pivot();
    if (axis == 0)
        ap.x = pos + size * pv.x;
    else
        ap.y = -pos - size * (1.0f - pv.y);
    child->SetAnchoredPosition(ap);
}

}  // namespace Engine::UI
