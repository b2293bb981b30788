#pragma once
// Turns the frame's pointer contacts into the gestures of a touch screen: clicks (flagged as a
// long tap or a double click), one-finger drags (flagged when a long tap started them),
// two-finger pinches, and the progress of a long tap while a finger rests. The mouse stands in
// for one finger; the wheel, and a ctrl+drag, for a pinch around the pointer.
//
// One finger down:
//  - it moves at least dragStartDistance after at least dragStartMinTime: a drag starts;
//    held longer than clickDurationThreshold it starts one anyway, flagged as a long tap
//    (when longTapStartsDrag);
//  - until a drag or pinch begins, long-tap progress is raised every frame:
//    (held - longTapProgressDelay) / (clickDurationThreshold - longTapProgressDelay), in 0..1;
//  - lifted with no drag or pinch, and not over a UI control, it is a click.
// A second finger starts a pinch; the fingers left after it are ignored until all are up. At
// every release of the last finger, finger-up and then long-tap stop are raised.
// A touch that begins over a UI control takes no part (it ends with finger-up and long-tap stop
// like every other). Disabling the controller ends the gesture in progress with its stop
// signals.
//
// Positions are screen pixels (origin bottom left). The gestures are worked out in Update.
#include <deque>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

struct PointerEvent;

class TouchInputController : public Component {
    ENGINE_COMPONENT(TouchInputController)
public:
    // --- settings ---
    float clickDurationThreshold = 0.5f;  // s: held longer, a release is a long tap
    float doubleClickThreshold = 0.5f;    // s between two clicks
    float longTapProgressDelay = 0.25f;   // s before the progress starts rising
    float dragStartDistance = 0.05f;      // of the shorter screen side
    float dragStartMinTime = 0.01f;       // s
    bool longTapStartsDrag = true;
    float wheelZoomStep = 1.1f;  // pinch spread factor of one wheel step away from the user

    // --- signals ---
    // Position, double click, long tap.
    Event<Vector2, bool, bool> onInputClick;
    // Finger-down position, long tap.
    Event<Vector2, bool> onDragStart;
    // Finger-down position, current position, correction offset: current + correction - start is
    // the finger's way since the drag began, so that the threshold does not show as a jump.
    Event<Vector2, Vector2, Vector2> onDragUpdate;
    // Release position, finger velocity at release (pixels a second; zero when it rested).
    Event<Vector2, Vector2> onDragStop;
    // Centre, distance between the fingers.
    Event<Vector2, float> onPinchStart;
    // Centre, distance, distance at the start.
    Event<Vector2, float, float> onPinchUpdate;
    Event<> onPinchStop;
    // Progress 0..1, finger position.
    Event<float, Vector2> onLongTapProgress;
    Event<Vector2> onFingerDown;
    Event<> onFingerUp;
    Event<> onLongTapStop;

    // --- state ---
    bool isFingerDown() const { return !contacts_.empty(); }
    bool isDragging() const { return dragging_; }
    bool isPinching() const { return mode_ == Mode::Pinch; }
    // Where the finger of the one-finger gesture is now.
    Vector2 currentPosition() const { return current_; }
    Vector2 fingerDownPosition() const { return downPosition_; }

    // Press durations and velocities look back this far.
    static constexpr float MomentumWindow = 0.1f;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class Mode { Idle, Single, Pinch, Ignore };
    struct Contact {
        int id;
        Vector2 position;
    };
    struct Sample {
        double time;
        Vector2 position;
    };

    void Handle(const PointerEvent& e, double now);
    void Tick(double now);
    void Wheel(Vector2 steps);
    void StartPinch();
    bool PinchGeometry(Vector2& centre, float& distance) const;
    Vector2 Momentum(Vector2 releasePosition, double now) const;
    Contact* FindContact(int id);
    static double Held(double since, double now);

    std::vector<Contact> contacts_;
    Mode mode_ = Mode::Idle;
    int primary_ = 0;
    double downTime_ = 0.0;
    Vector2 downPosition_;
    Vector2 current_;
    bool dragging_ = false;
    Vector2 correction_;
    int pinchA_ = 0, pinchB_ = 0;
    float pinchStartDistance_ = 0.0f;
    std::deque<Sample> samples_;
    bool hadClick_ = false;
    double lastClickTime_ = 0.0;
};

}  // namespace Engine
