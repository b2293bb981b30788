#pragma once
// A control that raises onClick when a press is released over it.
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    Button() = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine::UI
