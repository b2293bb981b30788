#pragma once
// Base of the controls: whether it takes input, and a colour tint on its target graphic for the
// normal, highlighted (pointer over it), pressed and disabled states. A control inside a canvas
// group that is not interactable is not interactable either.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Engine::UI {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
    ENGINE_COMPONENT_BASE(Selectable)
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    State currentState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    Selectable() = default;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState();

private:
    bool interactable_ = true;
    Engine::PerInstance<bool> hovered_{false};
    Engine::PerInstance<bool> pressed_{false};
    Engine::PerInstance<State> shown_{State::Normal};
    Engine::PerInstance<bool> shownOnce_{false};
    // What the groups' check was last made against (see Update).
    Engine::PerInstance<bool> checked_{false};
    Engine::PerInstance<uint64_t> checkedEpoch_{0};
    Engine::PerInstance<uint64_t> checkedGroups_{0};
};

}  // namespace Engine::UI
