#pragma once
// The marker that shows a long tap's progress under the finger. The scene binds the camera's
// long-tap events to SetProgress, StartLongTap and DoLongTap; a completed long tap moves the
// marker there and, when an action was given to Init, hands it the world point a frame later.
#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Engine {
class Camera;
class Material;
class Transform;
}  // namespace Engine

namespace Tintora::Coloring {

class LongTapManager : public Engine::Component {
    ENGINE_COMPONENT(LongTapManager)
public:
    // The marker's shader property: the progress 0..1.
    static constexpr const char* SliderValue = "_SliderValue";
    // The marker stands in front of the picture and its line art.
    static constexpr float MarkerZ = -19.0f;
    // Hit-test distance handed to the long-tap action.
    static constexpr float LongTapOffset = 0.1f;

    LongTapManager() = default;

    Engine::Ref<Engine::Transform> longTapTransform;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // Progress reached 1; progress went back to 0 after it was shown.
    Engine::Event<> onLongTapStarted;
    Engine::Event<> onLongTapFinished;

    void Init(std::function<void(Engine::Vector2, float)> longTap);
    void SetProgress(float progress);
    void StartLongTap(Engine::Vector2 initScreenPosition, float scale);
    void DoLongTap(Engine::Vector3 screenPosition);

    float progress() const { return _prevProgress; }
    const std::shared_ptr<Engine::Material>& progressMaterial() const { return _progressMaterial; }

protected:
    void Awake() override;

private:
    Engine::Camera* MainCamera();
    // The world point of a screen point, at the marker's depth.
    Engine::Vector3 MarkerPoint(Engine::Vector2 screen);

    Engine::PerInstance<std::shared_ptr<Engine::Material>> _progressMaterial;
    Engine::PerInstance<float> _prevProgress{0.0f};
    Engine::PerInstance<Engine::Ref<Engine::Camera>> _mainCamera;
    Engine::PerInstance<Engine::Vector3> _initScale{1.0f, 1.0f, 1.0f};
    Engine::PerInstance<std::function<void(Engine::Vector2, float)>> _longTapAction;
};

}  // namespace Tintora::Coloring
