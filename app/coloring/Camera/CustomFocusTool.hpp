#pragma once
// Focuses the colouring camera on a point of the picture, and keeps the zoom-dependent labels
// and the zoom-out button up to date while the move runs, as a pinch does.
#include "engine/core/PerInstance.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/TouchCameraFocus.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Coloring {

class CustomTouchCamera;

class CustomFocusTool : public Engine::TouchCameraFocus {
    ENGINE_COMPONENT(CustomFocusTool)
public:
    // The largest orthographic size a focus ends at.
    static constexpr float MaxFocusSize = 1.5f;

    CustomFocusTool() = default;

    const Configs::GameConfig* gameConfig = nullptr;  // tablets magnify twice as much

    void FocusOnPosition(Engine::Vector3 position);
    CustomTouchCamera* camera() const { return _touchCamera.get(); }

protected:
    void Awake() override;
    void UpdateTransform() override;

private:
    Engine::PerInstance<Engine::Ref<CustomTouchCamera>> _touchCamera;
};

}  // namespace Tintora::Coloring
