/*
 * Computes a rect from the parent's rect, anchors, pivot and sizeDelta, and keeps the local
 * position in step with the anchors' reference point. Placement is lazy: reading the rect or
 * position, or setting a value, goes through Ensure, which calls Refresh on first use or under a
 * new parent. Refresh writes rect_ and reference_, and when the rect changed it refreshes the
 * children already placed and then raises rectChanged.
 */
#include "engine/ui/RectTransform.hpp"
#include "engine/core/ChangeEpoch.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace Engine::UI {

// Ensure on the parent climbs as far as needed, so ancestors are placed before their rects are
// used. Without a RectTransform parent the rect is empty and the size is sizeDelta alone.
Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) {
        p->Ensure();
        return p->rect_;
    }
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Ensure() const {
    if (!placed_ || knownParent_ != parent()) const_cast<RectTransform*>(this)->Refresh(KeepsAnchoredPosition());
}

bool RectTransform::KeepsAnchoredPosition() const {
    // A first placement keeps the anchored position. So does a new parent when the local
    // position did not change with it (re-parented without keeping the world placement, or a
    // copy placed under a parent), as a copied template keeps its layout.
    if (!placed_) return true;
    // A difference from the last placement means the position was converted or moved for the new
    // parent, so it stays and the anchored position gives way.
    const Vector3 lp = localPosition();
    return lp.x == lastLocal_.x && lp.y == lastLocal_.y;
}

void RectTransform::Refresh(bool keepAnchoredPosition) {
    // Both are set first because SetLocalPosition below may lead back into OnTransformChanged,
    // which would otherwise start another Refresh.
    knownParent_ = parent();
    placed_ = true;
    const Rect pr = ParentRect();
    // A span of 0.5 on a parent 400 wide with sizeDelta.x -20 gives a width of 180.
    const Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    const Rect newRect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const Vector2 newRef = AnchorReference(pr);
    if (keepAnchoredPosition && !(newRef == reference_)) {
        const Vector3 lp = localPosition();
        const Vector2 shifted = Vector2{lp.x, lp.y} - reference_ + newRef;
        // Updated before the move, so that code reacting to it reads the right anchoredPosition.
        reference_ = newRef;
        SetLocalPosition({shifted.x, shifted.y, lp.z});
    } else {
        // The local position stays put, so anchoredPosition absorbs the difference.
        reference_ = newRef;
    }
    lastLocal_ = localPosition();
    // An equal rect stops the spread here: children depend on this rect's size and pivot, not on
    // where it sits.
    if (!(newRect == rect_)) {
        rect_ = newRect;
        ++rectVersion_;
        ChangeEpoch::Bump();
        for (Transform* c : children())
            if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->ParentRectChanged();
        rectChanged_.Raise(this);
    }
}

void RectTransform::ParentRectChanged() {
    if (!placed_) return;  // placed on first use
    Refresh(knownParent_ == parent() ? true : KeepsAnchoredPosition());
}

void RectTransform::OnTransformChanged() {
    if (!placed_) return;
    if (knownParent_ != parent())
        Refresh(KeepsAnchoredPosition());
    else
        lastLocal_ = localPosition();
}

Vector2 RectTransform::anchoredPosition() const {
    Ensure();
    const Vector3 lp = localPosition();
    return Vector2{lp.x, lp.y} - reference_;
}

Rect RectTransform::rect() const {
    Ensure();
    return rect_;
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1.0f - pivot_.x), ap.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Ensure();
    const Vector3 lp = localPosition();
    const Vector2 target = v + reference_;
    if (target.x != lp.x || target.y != lp.y) SetLocalPosition({target.x, target.y, lp.z});
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Ensure();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh(true);
}

void RectTransform::SetPivot(Vector2 v) {
    Ensure();
    if (v == pivot_) return;
    pivot_ = v;
    Refresh(true);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Ensure();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Refresh(true);
}

// Keeps the opposite corner: with size 100, pivot 0.5 and position 0, moving the minimum from -50
// to -30 gives d = 20, size 80 and position 10, so the maximum is still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    const Vector2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ - d;
    SetAnchoredPosition({ap.x + d.x * (1.0f - pivot_.x), ap.y + d.y * (1.0f - pivot_.y)});
    Refresh(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    const Vector2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ + d;
    SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
    Refresh(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // On a parent 400 wide with an anchor span of 0.5, a size of 300 needs a sizeDelta of 100.
    const Rect pr = (Ensure(), ParentRect());
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    const float a = end ? 1.0f : 0.0f;
    Vector2 mn = anchorMin_, mx = anchorMax_, sd = sizeDelta_;
    Ensure();
    Vector2 ap = anchoredPosition();
    if (horizontal) {
        mn.x = mx.x = a;
        sd.x = size;
        // Right edge, inset 10, size 100, pivot 0.5: the pivot lands at -10 - 50 = -60 from that
        // edge.
        ap.x = end ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        mn.y = mx.y = a;
        sd.y = size;
        ap.y = end ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    anchorMin_ = mn;
    anchorMax_ = mx;
    sizeDelta_ = sd;
    // The new reference has to be in place before the position is set against it.
    Refresh(true);
    SetAnchoredPosition(ap);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4& m = localToWorldMatrix();
    return {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
            m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
}

// Takes the bounds of the four projected corners, so a turned rect gives the box around it.
// Without a canvas, out is left untouched.
bool RectTransform::GetScreenRect(Rect& out) const {
    Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    if (!canvas) return false;
    const auto corners = GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 s = canvas->WorldToScreenPoint(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    out = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

}  // namespace Engine::UI
