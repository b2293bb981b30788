#pragma once
// Moves a touch camera to a point with a magnification (the orthographic size it ends at, kept
// within the camera's zoom range), animated. The camera keeps its own depth: for an
// orthographic view only the target's x and y matter. A finger on the camera stops the move.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {

class TouchCameraController;

class TouchCameraFocus : public Component {
    ENGINE_COMPONENT(TouchCameraFocus)
public:
    TouchCameraFocus() = default;
    ~TouchCameraFocus() override;

    // Found on this object, or on the main camera's, when unset.
    Ref<TouchCameraController> touchCamera;
    void VisitReferences(ReferenceVisitor& visit) override;
    float transitionDuration = 0.5f;
    Ease transitionEase = Ease::OutQuad;

    void FocusCameraOnTarget(Vector3 targetPosition, Quaternion targetRotation, float magnification);
    bool isFocusing() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Puts the camera where the move has got to (progress 0..1); called at every step.
    virtual void UpdateTransform();

    Engine::PerInstance<float> progress{0.0f};

private:
    void Finish();

    Engine::PerInstance<Vector3> startPosition_, targetPosition_;
    Engine::PerInstance<Quaternion> startRotation_, targetRotation_;
    Engine::PerInstance<float> startSize_{0.0f}, targetSize_{0.0f};
    Engine::PerInstance<Tween> tween_;
};

}  // namespace Engine
