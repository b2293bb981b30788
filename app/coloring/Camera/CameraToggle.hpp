#pragma once
// Switches the colouring camera's input on and off; switching it off also zooms out.
#include "engine/core/Component.hpp"

namespace Tintora::Coloring {
class CustomTouchCamera;
}

namespace Tintora::Common {

class CameraToggle : public Engine::Component {
    ENGINE_COMPONENT(CameraToggle)
public:
    CameraToggle() = default;

    Engine::Ref<Coloring::CustomTouchCamera> touchCamera;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

    void OnToggleCameraClick();
    bool currentState() const { return _currentState; }

private:
    Engine::PerInstance<bool> _currentState{false};
};

}  // namespace Tintora::Common
