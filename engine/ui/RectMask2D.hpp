#pragma once
// Clips everything below it to its rect, with no graphic of its own (scroll views' viewports).
#include "engine/core/Component.hpp"

namespace Engine::UI {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
public:
    unsigned uiRoles() const override { return UiRectMask; }
};

}  // namespace Engine::UI
