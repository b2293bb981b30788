#pragma once
// Clips everything below it to its rect (the screen-aligned bounds of it, by the scissor test),
// custom materials included. Its own graphic draws unless showMaskGraphic is off.
#include "engine/core/Component.hpp"

namespace Engine::UI {

class Mask : public Component {
    ENGINE_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    unsigned uiRoles() const override { return UiMask; }
};

}  // namespace Engine::UI
