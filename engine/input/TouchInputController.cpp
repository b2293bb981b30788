/*
 * Turns the frame's pointer events into clicks, long taps, drags and pinches. Update first replays
 * the events in order through Handle, which tracks the contacts and ends gestures, then passes on
 * the wheel, and last calls Tick, which starts and advances drags once per frame. The state is
 * mode_: Idle with no contact, Single for one finger, Pinch for two, and Ignore for a gesture that
 * is over or began on the UI. Ignore lasts until the last finger is lifted, so a finger left over
 * from a pinch can't start a drag.
 */
#include "engine/input/TouchInputController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"

namespace Engine {

double TouchInputController::Held(double since, double now) {
    // Frame times summed in binary are not exact: 30 frames of 1/60 s must read as 0.5 s.
    return std::round((now - since) * 1e6) / 1e6;
}

// The pointer goes into contacts_, so it is valid only until a contact is added or erased.
TouchInputController::Contact* TouchInputController::FindContact(int id) {
    for (auto& c : contacts_)
        if (c.id == id) return &c;
    return nullptr;
}

void TouchInputController::Update() {
    const double now = Input::time();
    for (const PointerEvent& e : Input::pointerEvents()) Handle(e, now);
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0.0f) Wheel(wheel);
    Tick(now);
}

void TouchInputController::OnDisable() {
    // Listeners never see a gesture left open.
    const bool wasDown = !contacts_.empty();
    // The flag is cleared before the event is raised, so a listener that leads back here finds the
    // drag already closed. Zero momentum means no glide follows.
    if (dragging_) {
        dragging_ = false;
        onDragStop.Raise(current_, Vector2{});
    }
    if (mode_ == Mode::Pinch) {
        mode_ = Mode::Ignore;
        onPinchStop.Raise();
    }
    contacts_.clear();
    mode_ = Mode::Idle;
    samples_.clear();
    if (wasDown) {
        onFingerUp.Raise();
        onLongTapStop.Raise();
    }
}

void TouchInputController::Handle(const PointerEvent& e, double now) {
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            // A second Down for a known id is dropped, so each id appears once in contacts_.
            if (FindContact(e.id)) return;
            contacts_.push_back({e.id, e.position});
            if (contacts_.size() == 1) {
                mode_ = Input::IsPointerOverUi(e.position) ? Mode::Ignore : Mode::Single;
                primary_ = e.id;
                downTime_ = now;
                downPosition_ = current_ = e.position;
                dragging_ = false;
                correction_ = {};
                samples_.clear();
                samples_.push_back({now, e.position});
                onFingerDown.Raise(e.position);
            } else if (contacts_.size() == 2 && mode_ == Mode::Single) {
                // A second finger ends a running drag before the pinch starts, so listeners never
                // have both open.
                if (dragging_) {
                    dragging_ = false;
                    onDragStop.Raise(current_, Vector2{});
                }
                StartPinch();
            }
            break;
        }
        case PointerEvent::Kind::Move: {
            Contact* c = FindContact(e.id);
            if (!c) return;
            c->position = e.position;
            if (mode_ == Mode::Single && e.id == primary_) current_ = e.position;
            break;
        }
        case PointerEvent::Kind::Up: {
            Contact* c = FindContact(e.id);
            if (!c) return;
            c->position = e.position;
            if (mode_ == Mode::Single && e.id == primary_) {
                current_ = e.position;
                if (dragging_) {
                    // The way moved since the last frame is not lost.
                    onDragUpdate.Raise(downPosition_, current_, correction_);
                    dragging_ = false;
                    onDragStop.Raise(e.position, Momentum(e.position, now));
                } else if (!Input::IsPointerOverUi(e.position)) {
                    // No drag has started, so this is a click. That includes a contact that went
                    // down and up within one frame, which Tick never saw.
                    const bool longTap = Held(downTime_, now) > clickDurationThreshold;
                    // hadClick_ keeps the first click from being compared with a time that no
                    // click has set. Every click renews the time, so a third quick tap counts as
                    // double again.
                    const bool doubleClick = hadClick_ && Held(lastClickTime_, now) < doubleClickThreshold;
                    hadClick_ = true;
                    lastClickTime_ = now;
                    onInputClick.Raise(e.position, doubleClick, longTap);
                }
                mode_ = Mode::Ignore;
            } else if (mode_ == Mode::Pinch && (e.id == pinchA_ || e.id == pinchB_)) {
                // Reports the final finger positions first, while both contacts are still in the
                // list for PinchGeometry.
                Vector2 centre;
                float distance = 0.0f;
                if (PinchGeometry(centre, distance)) onPinchUpdate.Raise(centre, distance, pinchStartDistance_);
                mode_ = Mode::Ignore;
                onPinchStop.Raise();
            }
            contacts_.erase(
                std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& x) { return x.id == e.id; }));
            if (contacts_.empty()) {
                mode_ = Mode::Idle;
                samples_.clear();
                onFingerUp.Raise();
                onLongTapStop.Raise();
            }
            break;
        }
    }
}

void TouchInputController::StartPinch() {
    mode_ = Mode::Pinch;
    pinchA_ = contacts_[0].id;
    pinchB_ = contacts_[1].id;
    Vector2 centre;
    PinchGeometry(centre, pinchStartDistance_);
    onPinchStart.Raise(centre, pinchStartDistance_);
}

// Returns false, leaving both outputs untouched, when either finger of the pinch is no longer in
// the list.
bool TouchInputController::PinchGeometry(Vector2& centre, float& distance) const {
    const Contact *a = nullptr, *b = nullptr;
    for (auto& c : contacts_) {
        if (c.id == pinchA_) a = &c;
        if (c.id == pinchB_) b = &c;
    }
    if (!a || !b) return false;
    centre = (a->position + b->position) * 0.5f;
    distance = Vector2::Distance(a->position, b->position);
    return true;
}

void TouchInputController::Wheel(Vector2 steps) {
    // A wheel turn is a whole pinch around the pointer; not while a finger is busy.
    if (mode_ != Mode::Idle || !isActiveAndEnabled()) return;
    const Vector2 at = Input::mousePosition();
    if (Input::IsPointerOverUi(at)) return;
    // The base distance is arbitrary to a listener that uses only the ratio, but it must not be
    // zero, hence the floor of 1. With a wheelZoomStep of 1.1, two steps away from the user give
    // 1.21 times the base, and two steps back give about 0.83.
    const float base = 0.25f * static_cast<float>(std::max(1, std::min(Screen::width(), Screen::height())));
    onPinchStart.Raise(at, base);
    onPinchUpdate.Raise(at, base * std::pow(wheelZoomStep, steps.y), base);
    onPinchStop.Raise();
}

void TouchInputController::Tick(double now) {
    if (mode_ == Mode::Pinch) {
        Vector2 centre;
        float distance = 0.0f;
        // Raised every frame of the pinch, even when neither finger has moved.
        if (PinchGeometry(centre, distance)) onPinchUpdate.Raise(centre, distance, pinchStartDistance_);
        return;
    }
    if (mode_ != Mode::Single) return;
    // A sample is stored even for a finger that stays still, which is how a rest before lifting
    // brings the momentum down to zero. Old samples are dropped only while the next one is also at
    // least a window old, so the front still reaches back far enough.
    samples_.push_back({now, current_});
    while (samples_.size() > 2 && samples_[1].time <= now - MomentumWindow) samples_.pop_front();

    const double held = Held(downTime_, now);
    if (!dragging_) {
        const float side = static_cast<float>(std::max(1, std::min(Screen::width(), Screen::height())));
        // The threshold is a share of the shorter screen side: 0.05 on a 1920 by 1080 screen is 54
        // pixels. A finger that gets there before dragStartMinTime waits for that time.
        const bool moved = Vector2::Distance(current_, downPosition_) >= dragStartDistance * side;
        bool longTap = false;
        if (moved && held >= dragStartMinTime) {
            dragging_ = true;
        } else if (longTapStartsDrag && held > clickDurationThreshold) {
            dragging_ = true;
            longTap = true;
        }
        if (dragging_) {
            // Added to the current position, this makes the drag begin at zero length. Down at 100
            // and recognised at 130 gives -30, so a finger at 150 reads as 120, a drag of 20.
            correction_ = downPosition_ - current_;
            onDragStart.Raise(downPosition_, longTap);
        } else {
            // Progress runs from the delay to the click threshold: with 0.2 and 0.7 s, a hold of
            // 0.45 s reads 0.5. If the delay leaves no span, it steps from 0 to 1 at the
            // threshold.
            const double span = clickDurationThreshold - longTapProgressDelay;
            const double p =
                span > 0.0 ? (held - longTapProgressDelay) / span : (held >= clickDurationThreshold ? 1 : 0);
            onLongTapProgress.Raise(static_cast<float>(std::clamp(p, 0.0, 1.0)), current_);
        }
    }
    // Tested again because a listener of onDragStart may have led to OnDisable, which has then
    // already raised the stop.
    if (dragging_ && mode_ == Mode::Single) onDragUpdate.Raise(downPosition_, current_, correction_);
}

// Mean velocity in pixels per second from the chosen sample to the release: 20 pixels in 0.1 s
// give 200. Averaging over a window evens out the jitter of single frames.
Vector2 TouchInputController::Momentum(Vector2 releasePosition, double now) const {
    if (samples_.empty()) return {};
    // The newest sample at least a window old, else the oldest there is.
    const Sample* from = &samples_.front();
    for (const auto& s : samples_)
        if (s.time <= now - MomentumWindow) from = &s;
    const double dt = now - from->time;
    // A release at the same time as the sample has no measurable speed.
    if (dt <= 0.0) return {};
    return (releasePosition - from->position) / static_cast<float>(dt);
}

}  // namespace Engine
