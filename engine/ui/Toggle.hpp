#pragma once
// An on/off control: a click flips it, and its graphic (the check mark) shows while it is on.
// In a toggle group, turning one on turns the others off.
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine::UI {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    Toggle() = default;
    ~Toggle() override;

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies only on a change.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine::UI
