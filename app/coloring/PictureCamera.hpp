#pragma once
// The colouring screen's camera for now: an orthographic camera framing the whole picture, and
// taps (clicks that are not long taps) turned into world points for the colouring controller.
// The pan-and-zoom touch camera takes its place.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/render/Camera.hpp"

namespace Tintora::Coloring {

class PictureCamera : public Engine::Component {
    ENGINE_COMPONENT(PictureCamera)
public:
    static constexpr float TapOffset = 0.11f;
    // Room left around the picture, as a share of its size.
    float margin = 0.05f;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::TouchInputController> input;
    // World point, hit-test distance.
    Engine::Event<Engine::Vector2, float> onTap;

    PictureCamera() = default;
    PictureCamera(const PictureCamera& other) : Engine::Component(other), margin(other.margin) {}

    void Init(float width, float height);
    // 1: the camera's zoom does not change.
    float GetScaleFactor() const { return 1.0f; }
    void RemoveAllListeners();
    Engine::Vector2 ScreenToWorld(Engine::Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick(Engine::Vector2 position, bool doubleClick, bool longTap);

    uint64_t clickSub_ = 0;
    Engine::Ref<Engine::TouchInputController> subscribed_;
};

}  // namespace Tintora::Coloring
