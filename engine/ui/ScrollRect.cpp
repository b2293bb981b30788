/*
 * Moves a content rect inside a viewport by drag, wheel, scrollbar or normalised position.
 * Measurements are made in the viewport's local space: Bounds measures both rects, and
 * CalculateOffset turns them into the correction that brings the content back to its edges. The
 * input handlers write the content's anchored position directly. LateUpdate then adds spring and
 * inertia once the drag is over, measures the speed during a drag, and raises the change event if
 * the normalised position differs from the last one seen.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"

namespace Engine::UI {
namespace {

float& At(Vector2& v, int axis) { return axis ? v.y : v.x; }
float At(const Vector2& v, int axis) { return axis ? v.y : v.x; }

// A critically damped spring towards the target, never overshooting it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the result has passed the target on the side away from the start; it then lands
    // exactly there and stops.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

// How far a pull past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result stays below viewSize: with a view of 100, a pull of 100 gives (1 - 1 / 1.55) *
    // 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

Vector2 Size(const Rect& r) { return {r.width, r.height}; }
Vector2 Min(const Rect& r) { return {r.x, r.y}; }

}  // namespace

ScrollRect::~ScrollRect() {
    // The subscribed lambda captures this, so it must not outlive the object.
    if (Scrollbar* s = horizontalScrollbar.get()) s->onValueChanged.UnsubscribeOwner(this);
    if (Scrollbar* s = verticalScrollbar.get()) s->onValueChanged.UnsubscribeOwner(this);
}

void ScrollRect::VisitReferences(ReferenceVisitor& visit) {
    visit(content);
    visit(viewport);
}

void ScrollRect::LinkScrollbar(Ref<Scrollbar>& slot, Scrollbar* s, int axis) {
    // Unsubscribing first also keeps a bar that is linked twice from calling back twice.
    if (Scrollbar* old = slot.get()) old->onValueChanged.UnsubscribeOwner(this);
    slot = s;
    if (s) s->onValueChanged.Subscribe([this, axis](float v) { SetNormalizedAxis(axis, v); }, this);
    UpdateScrollbars();
}
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) { LinkScrollbar(horizontalScrollbar, s, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) { LinkScrollbar(verticalScrollbar, s, 1); }

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Leaves both outputs untouched when it returns false. Taking the extremes of all four corners
// gives an upright box even for rotated or scaled content.
bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    view = v->rect();
    const auto corners = c->GetWorldCorners();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const Vector3& w : corners) {
        const Vector3 p = v->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = At(Size(view), a) - At(size, a);
        if (excess > 0) {
            // Keeps the pivot's edge in place while growing. Content from 60 to 100 in a view of 0
            // to 100 with pivot 1 has centre 80 and excess 60; the centre moves to 50, so the
            // bounds become 0 to 100 and the top stays put.
            At(centre, a) -= excess * (At(pivot, a) - 0.5f);
            At(size, a) = At(Size(view), a);
        }
    }
    bounds = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
    return true;
}

// Returns what must be added after moving by delta to close a gap at an edge. With a view of 0 to
// 100 and bounds of -50 to 100, a delta of 20 needs nothing, while 70 puts the low edge at 20 and
// returns -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, b;
    if (!Bounds(view, b)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float lo = At(Min(b), a) + At(delta, a), hi = lo + At(Size(b), a);
        const float vlo = At(Min(view), a), vhi = vlo + At(Size(view), a);
        if (lo > vlo)
            At(offset, a) = vlo - lo;
        else if (hi < vhi)
            At(offset, a) = vhi - hi;
        // What is left of the bounds' rounding is no offset.
        if (std::fabs(At(offset, a)) < 1e-3f) At(offset, a) = 0;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    // An axis that does not scroll keeps its present coordinate, whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

// Screen pixels per viewport unit, used to convert pointer travel: at 2, a drag of 30 pixels moves
// the content 15 units.
float ScrollRect::Scale() const {
    RectTransform* v = View();
    Rect screen;
    if (!v || !v->GetScreenRect(screen) || v->rect().width <= 0) return 1.0f;
    return screen.width / v->rect().width;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, b;
    Vector2 out;
    if (!Bounds(view, b)) return out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = At(Size(b), a) - At(Size(view), a);
        const float vmin = At(Min(view), a), cmin = At(Min(b), a);
        // View 0 to 100 over bounds -200 to 100 hides 200 and gives 1; bounds 0 to 300 give 0. A
        // pull past an edge goes outside 0 to 1. With nothing hidden the answer is just 0 or 1.
        At(out, a) = hidden <= 0 ? (vmin > cmin + 0.001f ? 1.0f : 0.0f) : (vmin - cmin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
    Rect view, b;
    RectTransform* c = content.get();
    if (!c || !Bounds(view, b)) return;
    const float hidden = At(Size(b), axis) - At(Size(view), axis);
    // The inverse of normalizedPosition: with 200 hidden and the view starting at 0, v = 0.25
    // wants the content's low edge at -50. The write bypasses SetContentPosition, so it also moves
    // an axis that is closed to dragging.
    const float wantedMin = At(Min(view), axis) - v * hidden;
    Vector2 p = c->anchoredPosition();
    const float move = wantedMin - At(Min(b), axis);
    if (std::fabs(move) < 0.001f) return;
    At(p, axis) += move;
    c->SetAnchoredPosition(p);
    UpdateScrollbars();
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != 0) return;
    // A press alone stops a running fling, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled()) return;
    const Vector2 moved = data.position - data.pressPosition;
    const bool acrossMainly = std::fabs(moved.x) > std::fabs(moved.y);
    // Not a drag along a direction this view scrolls: someone above may want it.
    if ((acrossMainly && !horizontal) || (!acrossMainly && !vertical)) {
        // dragging_ stays false here, so OnDrag ignores this gesture.
        EventSystem::PassDragToParent(gameObject(), data);
        return;
    }
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    // From the press, so that the content stays under the finger.
    pointerStart_ = data.pressPosition;
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || data.button != 0) return;
    Rect view, b;
    if (!Bounds(view, b)) return;
    // Computed from the start of the drag rather than step by step, so resistance at the edge does
    // not build up and the content meets the finger again on the way back.
    Vector2 position = contentStart_ + (data.position - pointerStart_) / Scale();
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The position now sits exactly at the edge; subtracting the damped pull lets it out
        // again, by less than the finger travelled.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    Vector2 p = c->anchoredPosition();
    const Vector2 steps = data.scrollDelta;
    // Turning the wheel away from the user goes back towards the start (top, or left).
    if (vertical) p.y -= steps.y * scrollSensitivity;
    // A view that scrolls only sideways also takes the ordinary vertical wheel.
    if (horizontal) p.x += (vertical ? steps.x : steps.y + steps.x) * scrollSensitivity;
    if (movementType == MovementType::Clamped) p += CalculateOffset(p - c->anchoredPosition());
    SetContentPosition(p);
}

void ScrollRect::OnEnable() {
    // Otherwise the first drag frame could measure speed from a position stored before the object
    // was disabled.
    havePrev_ = false;
    UpdateScrollbars();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // Also guards the division by dt below.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                // The spring starts from the fling's speed, so content thrown past the edge slows
                // and returns without a jolt.
                float speed = At(velocity_, a);
                if (std::fabs(At(offset, a)) < 0.01f) {
                    At(position, a) += At(offset, a);  // close enough: settle exactly
                    speed = 0;
                } else {
                    At(position, a) =
                        SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, elasticity, dt);
                }
                if (std::fabs(speed) < 1.0f) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                float& v = At(velocity_, a);
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100.
                v *= std::pow(decelerationRate, dt);
                // Decay alone would never reach zero, and the content would creep on.
                if (std::fabs(v) < 1.0f) v = 0;
                At(position, a) += v * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && havePrev_) {
        const Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in a part of the newest speed, 20% at dt = 0.02, so one uneven frame does not
        // decide the fling, and holding still before release lets it fade.
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10.0f);
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    prevPosition_ = c->anchoredPosition();
    havePrev_ = true;
    const Vector2 n = normalizedPosition();
    if (n != lastNormalized_) {
        // Stored before raising, so that the handlers run with the new value already recorded.
        lastNormalized_ = n;
        UpdateScrollbars();
        onValueChanged.Raise(n);
    }
}

void ScrollRect::UpdateScrollbars() {
    Rect view, b;
    if (!Bounds(view, b)) return;
    const Vector2 n = normalizedPosition();
    if (Scrollbar* s = horizontalScrollbar.get()) {
        // The handle's size is the visible share: a view of 100 over content of 400 gives 0.25.
        s->SetSize(b.width > 0 ? Mathf::Clamp01(view.width / b.width) : 1.0f);
        s->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->SetSize(b.height > 0 ? Mathf::Clamp01(view.height / b.height) : 1.0f);
        s->SetValueWithoutNotify(n.y);
    }
}

}  // namespace Engine::UI
