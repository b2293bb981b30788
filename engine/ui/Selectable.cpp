#include "engine/ui/Selectable.hpp"

#include "engine/core/ChangeEpoch.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine::UI {

void Selectable::VisitReferences(ReferenceVisitor& visit) { visit(targetGraphic); }

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(transform()); }

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    const State s = currentState();
    if (shownOnce_ && s == shown_) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (s) {
        case State::Normal: g->SetColor(colors.normalColor); break;
        case State::Highlighted: g->SetColor(colors.highlightedColor); break;
        case State::Pressed: g->SetColor(colors.pressedColor); break;
        case State::Disabled: g->SetColor(colors.disabledColor); break;
    }
}

void Selectable::OnEnable() {
    shownOnce_ = false;
    checked_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
}

// Canvas groups above may change at any time; the tint follows them. Walking up to them every
// frame is most of what an idle screen costs, so the walk waits for a change that could matter:
// the object world (parents, groups added, enabled or removed) or a group's flags.
void Selectable::Update() {
    const uint64_t epoch = ChangeEpoch::value(), groups = CanvasGroup::FlagsDigest();
    if (checked_ && epoch == checkedEpoch_ && groups == checkedGroups_) return;
    checked_ = true;
    checkedEpoch_ = epoch;
    checkedGroups_ = groups;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}
void Selectable::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable() || data.button != 0) return;
    pressed_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

}  // namespace Engine::UI
