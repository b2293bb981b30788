/*
 * Shows an on/off state with two images, a sliding knob and two labels. SetStateImmediate places
 * everything at once, while SetState animates the colours and the knob from wherever they are now.
 * Both record the state first and share SetLabels, so state() gives the target even while the knob
 * is still moving.
 */
#include "app/menu/Settings/SettingsToggle.hpp"

#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Menu {

// The labels swap colours in one step, also when the rest is animated.
void SettingsToggle::SetLabels(bool state) {
    if (UI::Text* on = _onText.get()) on->SetColor(state ? _activeTextColor : _inactiveTextColor);
    if (UI::Text* off = _offText.get()) off->SetColor(state ? _inactiveTextColor : _activeTextColor);
}

void SettingsToggle::SetStateImmediate(bool state) {
    _state = state;
    const Color color = state ? _activeColor : _inactiveColor;
    if (UI::Image* track = face.get()) track->SetColor(color);
    if (UI::Image* knob = _sircleImage.get()) knob->SetColor(color);
    if (UI::RectTransform* knob = circle.get()) {
        Vector2 p = knob->anchoredPosition();
        p.x = state ? _activeCirclePosition : _inactiveCirclePosition;
        knob->SetAnchoredPosition(p);
    }
    SetLabels(state);
}

// Each part has its own tween keyed by its object, so a missing part is skipped without holding up
// the others. With the default places, a switch turned off while its knob passes x = 30 slides
// from 30 back to -20, over the full 0.25 s.
void SettingsToggle::SetState(bool state) {
    _state = state;
    UI::Image* track = face.get();
    UI::Image* knobImage = _sircleImage.get();
    UI::RectTransform* knob = circle.get();
    // A click while the last one still animates starts from where that one got to.
    if (track) Tweens::Kill(track);
    if (knobImage) Tweens::Kill(knobImage);
    if (knob) Tweens::Kill(knob);
    SetLabels(state);
    const Color color = state ? _activeColor : _inactiveColor;
    if (track) {
        Ref<UI::Image> ref(track);
        Tweens::To(
            TweenTarget(track), [ref] { return ref ? ref->color() : Color(); },
            [ref](Color c) {
                if (UI::Image* i = ref.get()) i->SetColor(c);
            },
            color, kAnimationTime);
    }
    if (knobImage) {
        Ref<UI::Image> ref(knobImage);
        Tweens::To(
            TweenTarget(knobImage), [ref] { return ref ? ref->color() : Color(); },
            [ref](Color c) {
                if (UI::Image* i = ref.get()) i->SetColor(c);
            },
            color, kAnimationTime);
    }
    if (knob) {
        Ref<UI::RectTransform> ref(knob);
        Tweens::To(
            TweenTarget(knob), [ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
            [ref](float x) {
                // Only x is animated; y is read afresh at each step, so a change of height made
                // meanwhile is kept.
                if (UI::RectTransform* r = ref.get()) r->SetAnchoredPosition({x, r->anchoredPosition().y});
            },
            state ? _activeCirclePosition : _inactiveCirclePosition, kAnimationTime);
    }
}

void SettingsToggle::VisitReferences(ReferenceVisitor& visit) {
    visit(face);
    visit(circle);
    visit(_offText);
    visit(_sircleImage);
    visit(_onText);
}

}  // namespace Tintora::Menu
