#pragma once
// Lets an animation drive the dissolve amount of a menu image's material.
#include "engine/core/Component.hpp"

namespace Tintora::Menu {

class UiShadersProperty : public Engine::Component {
    ENGINE_COMPONENT(UiShadersProperty)
public:
    float myCustomFloat = 0.0f;
    float myCustomFloatActualValue = 0.0f;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Tintora::Menu
