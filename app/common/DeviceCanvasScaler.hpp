#pragma once
// Picks how its canvas scales for the device: by width on a phone, by the authored blend on a
// tablet, and answers the canvas size that results.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Core {

class DeviceCanvasScaler : public Engine::Component {
    ENGINE_COMPONENT(DeviceCanvasScaler)
public:
    float whMatch = 1.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    float _currentMatch = 0.0f;
    float _aspectRatio = 1.0f;
    Engine::PerInstance<Engine::Ref<Engine::UI::CanvasScaler>> _canvasScaler;
    // The app's config; without it (a scene played on its own) the device's shape decides.
    Configs::GameConfig* gameConfig = nullptr;

    float canvasReferenceWidth() const { return _width; }
    float canvasReferenceHeight() const { return _height; }
    float GetCanvasWidth() const;
    float GetCanvasHeight() const;
    Engine::Vector2 GetCanvasSize() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void TakeReference();
};

}  // namespace Tintora::Core
