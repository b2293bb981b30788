/*
 * Runs one tween of progress from 0 to 1 and derives the camera's position, rotation and size from
 * it. FocusCameraOnTarget records the start and end values, UpdateTransform blends between them at
 * each step, and Finish brings the touch controller's bounds and stored positions in line with the
 * result. While the tween runs, the controller's LateUpdate sees the camera as animated and
 * applies no glide or spring.
 */
#include "engine/input/TouchCameraFocus.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/TouchCameraController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"

namespace Engine {
namespace {

// Blends the components in a straight line and scales the result back to unit length. A quaternion
// and its negative are the same rotation, so b is flipped when the dot product is negative; a
// blend of zero length falls back to b.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // The shorter way round.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0.0f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

}  // namespace

TouchCameraFocus::~TouchCameraFocus() = default;

void TouchCameraFocus::Awake() {
    if (!touchCamera) touchCamera = GetComponent<TouchCameraController>();
    if (!touchCamera)
        if (Camera* main = Camera::main()) touchCamera = main->GetComponent<TouchCameraController>();
}

void TouchCameraFocus::OnDestroy() { tween_.Kill(); }

bool TouchCameraFocus::isFocusing() const { return tween_.IsActive(); }

void TouchCameraFocus::FocusCameraOnTarget(Vector3 targetPosition, Quaternion targetRotation, float magnification) {
    TouchCameraController* tc = touchCamera.get();
    Camera* cam = tc ? tc->cam.get() : nullptr;
    if (!cam) {
        LogWarning("TouchCameraFocus: no touch camera to focus");
        return;
    }
    // Ends an earlier move before the start values are read, so a new call carries on from where
    // the camera is now.
    tween_.Kill();
    Transform* t = cam->transform();
    startPosition_ = t->position();
    startRotation_ = t->rotation();
    startSize_ = cam->orthographicSize;
    targetPosition_ = {targetPosition.x, targetPosition.y, startPosition_.z};
    targetRotation_ = targetRotation;
    // Sorted because std::clamp needs ordered limits. With a zoom range of 1 to 10, a
    // magnification of 15 ends at 10.
    const float lo = std::min(tc->camZoomMin, tc->camZoomMax), hi = std::max(tc->camZoomMin, tc->camZoomMax);
    targetSize_ = std::clamp(magnification, lo, hi);
    // A glide is only suspended during a tween, so a leftover velocity would resume once the move
    // is over.
    tc->scrollVelocity = {};
    progress = 0.0f;
    // With no duration the end state is applied at once, without a tween.
    if (transitionDuration <= 0.0f) {
        progress = 1.0f;
        UpdateTransform();
        Finish();
        return;
    }
    // The callbacks hold a Ref and test it before use instead of relying on a raw this.
    Ref<TouchCameraFocus> self(this);
    // The camera is the target, so that its own animations and a finger on it end this one.
    tween_ = Tweens::To(
                 TweenTarget(cam), [self] { return self ? self->progress.get() : 1.0f; },
                 [self](float v) {
                     if (!self) return;
                     self->progress = v;
                     self->UpdateTransform();
                 },
                 1.0f, transitionDuration)
                 .SetEase(transitionEase)
                 .SetUpdate(true)
                 .OnComplete([self] {
                     if (self) self->Finish();
                 });
}

// Each step is computed from the recorded start, not the previous step: from size 8 to 4, a
// progress of 0.25 gives 7.
void TouchCameraFocus::UpdateTransform() {
    TouchCameraController* tc = touchCamera.get();
    Camera* cam = tc ? tc->cam.get() : nullptr;
    if (!cam) return;
    Transform* t = cam->transform();
    t->SetPosition(Vector3::Lerp(startPosition_, targetPosition_, progress));
    t->SetRotation(Nlerp(startRotation_, targetRotation_, progress));
    cam->orthographicSize = Mathf::Lerp(startSize_, targetSize_, progress);
}

// The size has changed, so the bounds must follow. Resetting lastFramePosition keeps an instant
// move from being measured as camera velocity.
void TouchCameraFocus::Finish() {
    TouchCameraController* tc = touchCamera.get();
    if (!tc || !tc->cam) return;
    tc->ComputeCamBoundaries();
    tc->lastFramePosition = tc->targetPositionClamped = tc->cam->transform()->position();
}

void TouchCameraFocus::VisitReferences(ReferenceVisitor& visit) { visit(touchCamera); }

}  // namespace Engine
