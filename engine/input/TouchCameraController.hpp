#pragma once
// Pans an orthographic camera by a one-finger drag and zooms it by a pinch (the world point
// under the fingers stays under them), keeping its position inside bounds: a drag may reach a
// spring margin past them, and the camera springs back once released. A drag released while
// the finger moves glides on and slows down. A drag that starts on a TouchDraggable moves that
// object instead of the camera.
//
// Each step is virtual, so that a camera for a particular screen can fit the bounds to its
// content and change what a click, drag or pinch does; such a class calls the steps here for
// the common part. Motion is applied in LateUpdate, after the input controller's Update; the
// camera holds still while a tween animates it or its transform.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

class Camera;
class TouchDraggable;
class TouchInputController;

class TouchCameraController : public Component {
    ENGINE_COMPONENT(TouchCameraController)
public:
    TouchCameraController() = default;
    TouchCameraController(const TouchCameraController&) = default;

    // The camera (found on this object when unset) and the controller whose gestures it takes
    // (found on this object, or added to it, when unset).
    Ref<Camera> cam;
    Ref<TouchInputController> inputController;
    void VisitReferences(ReferenceVisitor& visit) override;

    // --- settings ---
    float camZoomMin = 1.0f;   // closest zoom: the smallest orthographic size
    float camZoomMax = 10.0f;  // widest zoom: the largest
    // The world area the view is kept on; the default bounds keep the whole view inside it.
    Vector2 contentMin{-10.0f, -10.0f};
    Vector2 contentMax{10.0f, 10.0f};
    float springMargin = 0.25f;     // overdrag past the bounds, per unit of orthographic size
    float springBackSpeed = 10.0f;  // rate of the return, per second
    bool enableInertia = true;
    float inertiaDamping = 5.0f;  // rate the glide slows down, per second
    float restSpeed = 0.01f;      // glide speed counted as rest, per unit of orthographic size
    bool enableSceneObjectDrag = true;

    // --- state ---
    // Camera-position bounds, as ComputeCamBoundaries left them.
    Vector2 boundaryMin{-10.0f, -10.0f};
    Vector2 boundaryMax{10.0f, 10.0f};
    // Where a drag puts the camera, already clamped.
    Vector3 targetPositionClamped;
    Vector3 dragStartCamPos;
    Vector3 lastFramePosition;
    // The glide after a drag, and the camera's measured motion, in world units a second.
    Vector3 scrollVelocity;
    Vector3 cameraVelocity;
    float pinchStartSize = 0.0f;
    bool isDragging = false;
    bool isPinching = false;
    bool isDraggingSceneObject = false;
    // Time::realtimeSinceStartup at the last drag stop.
    float timeRealDragStop = 0.0f;
    // The camera's motion in the last frames of a drag; their mean starts the glide.
    std::vector<Vector3> dragMoveVectors;
    static constexpr size_t MaxDragMoveVectors = 5;

    // --- steps ---
    virtual void ComputeCamBoundaries();
    // The position inside the bounds, or inside the bounds widened by the spring margin.
    virtual Vector3 GetClampToBoundaries(Vector3 position, bool includeSpringMargin = false);
    // From the position back into the bounds (zero when it is inside).
    virtual Vector3 ComputeOverdragSpringBackVector(Vector3 position);
    // A screen drag from one point to another in world units, at the current zoom.
    Vector3 GetDragVector(Vector2 dragPosStart, Vector2 dragPosCurrent) const;
    // Screen point to world point (z of the camera's plane dropped to 0).
    Vector3 ScreenToWorld(Vector2 screen) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // What the input controller's gestures do; see TouchInputController for the arguments.
    virtual void InputControllerOnInputClick(Vector2 clickPosition, bool isDoubleClick, bool isLongTap);
    virtual void InputControllerOnDragStart(Vector2 dragPosStart, bool isLongTap);
    virtual void InputControllerOnDragUpdate(Vector2 dragPosStart, Vector2 dragPosCurrent, Vector2 correctionOffset);
    virtual void InputControllerOnDragStop(Vector2 dragStopPos, Vector2 dragFinalMomentum);
    virtual void InputControllerOnPinchStart(Vector2 pinchCenter, float pinchDistance);
    virtual void InputControllerOnPinchUpdate(Vector2 pinchCenter, float pinchDistance, float pinchStartDistance);
    virtual void InputControllerOnPinchStop();

private:
    bool Animated() const;

    bool subscribed_ = false;
    Vector3 pinchCenterWorld_;
    Ref<TouchDraggable> dragged_;
    Vector3 grabOffset_;
};

}  // namespace Engine
