#pragma once
// A scene object that a touch camera drags with the finger instead of panning: a drag that
// starts on its rectangle (world units, centred on its position) moves it.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

class TouchDraggable : public Component {
    ENGINE_COMPONENT(TouchDraggable)
public:
    TouchDraggable() = default;
    ~TouchDraggable() override;

    Vector2 size{1.0f, 1.0f};
    Event<> onDragStart;
    Event<> onDragStop;

    bool Contains(Vector2 worldPoint) const;
    // The enabled one under a world point nearest the camera (smallest z); null when none is.
    static TouchDraggable* FindAt(Vector2 worldPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::PerInstance<bool> registered_{false};
};

}  // namespace Engine
