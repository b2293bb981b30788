/*
 * Holds an on/off state, mirrors it in the graphic and keeps a group informed. Clicks and setters
 * go through Set, which may refuse a change on the group's behalf. The toggle is registered only
 * while enabled, so OnEnable repeats what SetGroup skips on an inactive one.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace Engine::UI {

Toggle::~Toggle() {
    // The group stores raw pointers, so the toggle must leave its list before it dies.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::VisitReferences(ReferenceVisitor& visit) {
    Selectable::VisitReferences(visit);
    visit(graphic);
    visit(group_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    // An inactive toggle ignores the group's rules here; OnEnable applies them later.
    ToggleGroup* g = isActiveAndEnabled() ? group_.get() : nullptr;
    // The last one on in a group that may not be empty stays on.
    if (!value && g && !g->allowSwitchOff) {
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    isOn_ = value;
    ShowGraphic();
    // The state is already set here, and the others go off first: switching from A to B raises A's
    // false, then B's true.
    if (value && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine::UI
