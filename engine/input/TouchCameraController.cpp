/*
 * Turns gesture events into camera motion. Start subscribes the handlers; a drag stores a clamped
 * target and a release stores a glide velocity, which LateUpdate applies, while a pinch and the
 * last step of a released drag write to the camera directly. LateUpdate picks one source of motion
 * per frame: a dragged scene object first, then the camera drag, then glide and spring, the last
 * pair only when no pinch or tween is running. The bounds depend on the orthographic size, so code
 * that changes the size must call ComputeCamBoundaries before it clamps a position.
 */
#include "engine/input/TouchCameraController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/TouchDraggable.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"

namespace Engine {

void TouchCameraController::Awake() {
    if (!cam) cam = GetComponent<Camera>();
}

void TouchCameraController::Start() {
    if (!inputController) inputController = GetComponent<TouchInputController>();
    if (!inputController) inputController = gameObject()->AddComponent<TouchInputController>();
    TouchInputController* in = inputController.get();
    // The lambdas hold a raw this, so each subscription names this as its owner for OnDestroy to
    // remove. They call the virtual handlers, so an override in a derived class is reached without
    // subscribing again.
    in->onInputClick.Subscribe([this](Vector2 p, bool d, bool l) { InputControllerOnInputClick(p, d, l); }, this);
    in->onDragStart.Subscribe([this](Vector2 p, bool l) { InputControllerOnDragStart(p, l); }, this);
    in->onDragUpdate.Subscribe([this](Vector2 s, Vector2 c, Vector2 o) { InputControllerOnDragUpdate(s, c, o); }, this);
    in->onDragStop.Subscribe([this](Vector2 p, Vector2 m) { InputControllerOnDragStop(p, m); }, this);
    in->onPinchStart.Subscribe([this](Vector2 c, float d) { InputControllerOnPinchStart(c, d); }, this);
    in->onPinchUpdate.Subscribe([this](Vector2 c, float d, float s) { InputControllerOnPinchUpdate(c, d, s); }, this);
    in->onPinchStop.Subscribe([this] { InputControllerOnPinchStop(); }, this);
    subscribed_ = true;
    // Replaces the default bounds with ones for the actual view, and seeds lastFramePosition so
    // that the first LateUpdate doesn't measure a jump from the origin as velocity.
    if (cam) {
        ComputeCamBoundaries();
        lastFramePosition = targetPositionClamped = cam->transform()->position();
    }
}

void TouchCameraController::OnDestroy() {
    // Without a finished Start there is nothing to undo.
    if (!subscribed_) return;
    subscribed_ = false;
    if (TouchInputController* in = inputController.get()) {
        in->onInputClick.UnsubscribeOwner(this);
        in->onDragStart.UnsubscribeOwner(this);
        in->onDragUpdate.UnsubscribeOwner(this);
        in->onDragStop.UnsubscribeOwner(this);
        in->onPinchStart.UnsubscribeOwner(this);
        in->onPinchUpdate.UnsubscribeOwner(this);
        in->onPinchStop.UnsubscribeOwner(this);
    }
}

Vector3 TouchCameraController::ScreenToWorld(Vector2 screen) const {
    if (!cam) return {};
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, 0.0f};
}

// Both points go through the same camera state, so the camera's own position cancels out and the
// result holds even after the drag has already moved the camera.
Vector3 TouchCameraController::GetDragVector(Vector2 dragPosStart, Vector2 dragPosCurrent) const {
    return ScreenToWorld(dragPosCurrent) - ScreenToWorld(dragPosStart);
}

// Shrinks the content rectangle by half the view on each side, which leaves the positions where
// the view's edges stay on the content. With content -10..10, a half height of 4 gives -6..6; a
// half height of 12 would give 2..-2, so both ends become the centre, 0.
void TouchCameraController::ComputeCamBoundaries() {
    if (!cam) return;
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    auto axis = [](float lo, float hi, float half, float& outMin, float& outMax) {
        outMin = lo + half;
        outMax = hi - half;
        // A view wider than the content stays on its centre.
        if (outMin > outMax) outMin = outMax = (lo + hi) * 0.5f;
    };
    axis(contentMin.x, contentMax.x, halfW, boundaryMin.x, boundaryMax.x);
    axis(contentMin.y, contentMax.y, halfH, boundaryMin.y, boundaryMax.y);
}

Vector3 TouchCameraController::GetClampToBoundaries(Vector3 position, bool includeSpringMargin) {
    const float m = includeSpringMargin && cam ? springMargin * cam->orthographicSize : 0.0f;
    // The bounds are public and may be set by derived classes; std::clamp needs its low end not
    // above its high end, so a maximum below the minimum is treated as equal to it.
    position.x = std::clamp(position.x, boundaryMin.x - m, std::max(boundaryMin.x, boundaryMax.x) + m);
    position.y = std::clamp(position.y, boundaryMin.y - m, std::max(boundaryMin.y, boundaryMax.y) + m);
    return position;
}

Vector3 TouchCameraController::ComputeOverdragSpringBackVector(Vector3 position) {
    return GetClampToBoundaries(position, false) - position;
}

// Checks both targets because a tween may be bound to the camera (its size, or a TouchCameraFocus
// move) or to its transform. The caller must have checked cam first.
bool TouchCameraController::Animated() const {
    return Tweens::IsTweening(cam.get()) || Tweens::IsTweening(cam->transform());
}

void TouchCameraController::LateUpdate() {
    if (!cam) return;
    Transform* t = cam->transform();
    Vector3 pos = t->position();
    const float dt = Time::unscaledDeltaTime();
    const float size = cam->orthographicSize;

    if (isDraggingSceneObject) {
        if (TouchDraggable* d = dragged_.get(); d && inputController) {
            // The finger's world point is taken anew each frame, and the offset from the grab
            // keeps the object from jumping its centre under the finger. The object keeps its own
            // z.
            const Vector3 w = ScreenToWorld(inputController->currentPosition());
            const float z = d->transform()->position().z;
            d->transform()->SetPosition({w.x + grabOffset_.x, w.y + grabOffset_.y, z});
        }
    } else if (isDragging) {
        pos = {targetPositionClamped.x, targetPositionClamped.y, pos.z};
    } else if (!isPinching && !Animated()) {
        if (scrollVelocity.SqrMagnitude() > 0.0f) {
            // Exponential decay makes the slowdown independent of the frame rate: at a damping of
            // 5 the speed halves about every 0.14 s. It never reaches zero by itself, hence the
            // cut at restSpeed, which scales with the zoom.
            pos += scrollVelocity * dt;
            scrollVelocity *= std::exp(-inertiaDamping * dt);
            if (scrollVelocity.Magnitude() < restSpeed * size) scrollVelocity = {};
        }
        // The wide clamp limits how far a glide can overshoot; the vector back is then measured to
        // the bounds without the margin.
        pos = GetClampToBoundaries(pos, true);
        const Vector3 back = ComputeOverdragSpringBackVector(pos);
        if (back.SqrMagnitude() > 0.0f) {
            // Past the bounds the glide ends and the spring takes over; close enough, it snaps.
            scrollVelocity = {};
            if (back.Magnitude() < 1e-3f * size)
                pos += back;
            else
                pos += back * (1.0f - std::exp(-springBackSpeed * dt));
        }
    }
    if (!(pos == t->position())) t->SetPosition(pos);

    // A frame of zero length keeps the previous velocity rather than dividing by zero.
    if (dt > 0.0f) cameraVelocity = (pos - lastFramePosition) / dt;
    if (isDragging) {
        // Keeps the newest few velocities, dropping the oldest from the front, so the glide
        // reflects the end of the drag and not its whole course.
        dragMoveVectors.push_back(cameraVelocity);
        if (dragMoveVectors.size() > MaxDragMoveVectors) dragMoveVectors.erase(dragMoveVectors.begin());
    }
    lastFramePosition = pos;
}

void TouchCameraController::InputControllerOnInputClick(Vector2, bool, bool) {}

void TouchCameraController::InputControllerOnDragStart(Vector2 dragPosStart, bool isLongTap) {
    (void)isLongTap;
    // Returning here leaves isDragging false, so the updates that follow for this gesture are
    // ignored too.
    if (!isActiveAndEnabled() || !cam) return;
    // The finger takes over from an animation.
    Tweens::Kill(cam.get());
    Tweens::Kill(cam->transform());
    isDragging = true;
    scrollVelocity = {};
    dragMoveVectors.clear();
    // The drag is measured from where the camera really is, which may be past the bounds if it was
    // still springing back.
    dragStartCamPos = targetPositionClamped = lastFramePosition = cam->transform()->position();
    if (enableSceneObjectDrag) {
        const Vector3 w = ScreenToWorld(dragPosStart);
        if (TouchDraggable* d = TouchDraggable::FindAt(w.xy())) {
            isDraggingSceneObject = true;
            dragged_ = d;
            const Vector3 p = d->transform()->position();
            // For an object at (3, 2) grabbed at (2.5, 2) the offset is (0.5, 0).
            grabOffset_ = {p.x - w.x, p.y - w.y, 0.0f};
            d->onDragStart.Raise();
        }
    }
}

void TouchCameraController::InputControllerOnDragUpdate(Vector2 dragPosStart, Vector2 dragPosCurrent,
                                                        Vector2 correctionOffset) {
    if (!isDragging || !cam) return;
    if (isDraggingSceneObject) {
        // Clearing isDragging hands the gesture to the object: the camera takes no target from it
        // and its release starts no glide.
        isDragging = false;
        return;
    }
    // The correction cancels the distance covered before the drag was recognised, so the camera
    // starts without a jump. The camera moves against the finger: a drag of 2 units to the right
    // puts it 2 units left of dragStartCamPos.
    const Vector3 v = GetDragVector(dragPosStart, dragPosCurrent + correctionOffset);
    targetPositionClamped = GetClampToBoundaries(dragStartCamPos - v, true);
}

void TouchCameraController::InputControllerOnDragStop(Vector2 dragStopPos, Vector2 dragFinalMomentum) {
    (void)dragStopPos;
    if (isDraggingSceneObject) {
        isDraggingSceneObject = false;
        if (TouchDraggable* d = dragged_.get()) d->onDragStop.Raise();
        dragged_.Reset();
    }
    if (isDragging) {
        // The release's own step of the drag.
        if (cam) {
            // The input controller raises a last update just before the stop, and LateUpdate reads
            // the target only while isDragging is set, which ends below. Without this write that
            // step would be lost.
            Transform* t = cam->transform();
            const Vector3 p = t->position();
            t->SetPosition({targetPositionClamped.x, targetPositionClamped.y, p.z});
        }
        scrollVelocity = {};
        // A finger that rested before lifting leaves the camera at rest.
        if (enableInertia && dragFinalMomentum.SqrMagnitude() > 0.0f && !dragMoveVectors.empty()) {
            // The momentum only decides whether to glide, as it is in screen pixels; the speed is
            // the mean of the camera's own world velocities. Samples of 2, 4 and 6 along x give a
            // glide of 4 units a second.
            for (const Vector3& v : dragMoveVectors) scrollVelocity += v;
            scrollVelocity = scrollVelocity / static_cast<float>(dragMoveVectors.size());
        }
    }
    isDragging = false;
    dragMoveVectors.clear();
    timeRealDragStop = Time::realtimeSinceStartup();
}

void TouchCameraController::InputControllerOnPinchStart(Vector2 pinchCenter, float pinchDistance) {
    (void)pinchDistance;
    if (!isActiveAndEnabled() || !cam) return;
    Tweens::Kill(cam.get());
    Tweens::Kill(cam->transform());
    isPinching = true;
    isDragging = false;
    scrollVelocity = {};
    pinchStartSize = cam->orthographicSize;
    // The world point under the fingers is fixed once here; every update steers back to it, so
    // errors don't add up over the pinch.
    pinchCenterWorld_ = ScreenToWorld(pinchCenter);
}

void TouchCameraController::InputControllerOnPinchUpdate(Vector2 pinchCenter, float pinchDistance,
                                                         float pinchStartDistance) {
    // Either distance at zero has no usable ratio, so the zoom stays as it is.
    if (!isPinching || !cam || pinchDistance <= 0.0f || pinchStartDistance <= 0.0f) return;
    // Always scaled from the size at the start, not the last one. Fingers that move from 100 to
    // 200 pixels apart take a size of 5 to 2.5, which is closer in.
    cam->orthographicSize = std::clamp(pinchStartSize * pinchStartDistance / pinchDistance, camZoomMin, camZoomMax);
    ComputeCamBoundaries();
    // Move so that the world point that was under the fingers' centre is under it again.
    Transform* t = cam->transform();
    Vector3 pos = t->position();
    // Has to come after the size change, since the offset to correct is the one the new zoom
    // produces.
    const Vector3 now = ScreenToWorld(pinchCenter);
    pos.x += pinchCenterWorld_.x - now.x;
    pos.y += pinchCenterWorld_.y - now.y;
    // The spring margin is allowed while the fingers are down; LateUpdate brings the camera back
    // after the pinch stops.
    t->SetPosition(GetClampToBoundaries(pos, true));
}

void TouchCameraController::InputControllerOnPinchStop() {
    isPinching = false;
    if (cam) ComputeCamBoundaries();
}

void TouchCameraController::VisitReferences(ReferenceVisitor& visit) {
    visit(cam);
    visit(inputController);
}

}  // namespace Engine
