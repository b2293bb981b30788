/*
 * Drives the look and the click of a palette button through tweens on its disc, ring and number.
 * Init binds the button, the number and the colour, and has to come first because IsActive and the
 * click event depend on what it stores. Selection changes pass through SetSelectState, which
 * ignores repeats, to OnSelectedChanged, which stops running tweens and starts new ones.
 * SetSelected reaches the same end state without animation.
 */
#include "app/coloring/ColoringByNumbers/ByNumbersPaletteButton.hpp"

#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/coloring/Palette/PaletteSounds.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {

namespace {

Vector2 Size2(Vector2 v) { return v; }

Tween SizeTo(RectTransform* rt, Vector2 size, float duration) {
    // The tween reads and writes through a reference it tests, so a transform destroyed midway is
    // skipped. Passing rt as the target is what lets Tweens::Kill find the tween.
    Ref<RectTransform> r(rt);
    return Tweens::To(
        TweenTarget(rt), [r] { return r ? r->sizeDelta() : Vector2{}; },
        [r](Vector2 v) {
            if (r) r->SetSizeDelta(v);
        },
        size, duration);
}

Tween FadeTo(Graphic* g, float alpha, float duration) {
    Ref<Graphic> r(g);
    return Tweens::ToAlpha(
        TweenTarget(g), [r] { return r ? r->color() : Color{}; },
        [r](Color c) {
            if (r) r->SetColor(c);
        },
        alpha, duration);
}

}  // namespace

ByNumbersPaletteButton::~ByNumbersPaletteButton() = default;

void ByNumbersPaletteButton::VisitReferences(ReferenceVisitor& visit) {
    visit(colorImage);
    visit(selectionImage);
    visit(text);
    visit(buttonTransform);
}

std::optional<std::string> ByNumbersPaletteButton::DumpText() const {
    if (const Text* t = text.get()) return t->text();
    return std::nullopt;
}

Image* ByNumbersPaletteButton::Disc() const {
    RectTransform* rt = colorImage.get();
    return rt ? rt->gameObject()->GetComponent<Image>() : nullptr;
}

Vector2 ByNumbersPaletteButton::DiscSize() const {
    const RectTransform* rt = colorImage.get();
    return rt ? rt->sizeDelta() : Vector2{};
}

void ByNumbersPaletteButton::Init(int id, Color color) {
    _button = GetComponent<Button>();
    // A transform assigned beforehand is kept; otherwise the component's own one is used.
    if (!buttonTransform) buttonTransform = dynamic_cast<RectTransform*>(transform());
    _buttonId = id;
    // Ids count from 0 and labels from 1, so id 0 shows "1".
    if (Text* t = text.get()) t->SetText(std::to_string(id + 1));
    if (Image* disc = Disc()) disc->SetColor(color);
    if (Button* b = _button.get()) b->onClick.Subscribe([this] { Click(); }, this);
}

void ByNumbersPaletteButton::Click() {
    PaletteSounds::PlayClick();
    RaiseClick();
}

bool ByNumbersPaletteButton::IsActive() const {
    const Button* b = _button.get();
    // Before Init, or without a Button component, the answer is false.
    return b && b->interactable();
}

void ByNumbersPaletteButton::SetSelectState(bool state) {
    // Without this test, selecting the same entry again would replay the growth animation.
    if (_isSelected == state) return;
    _isSelected = state;
    OnSelectedChanged(state);
}

void ByNumbersPaletteButton::StopTweens() {
    if (RectTransform* rt = colorImage.get()) Tweens::Kill(rt);
    if (Image* ring = selectionImage.get()) Tweens::Kill(ring);
}

void ByNumbersPaletteButton::OnSelectedChanged(bool state) {
    StopTweens();
    RectTransform* disc = colorImage.get();
    Image* ring = selectionImage.get();
    if (state) {
        if (disc) {
            Sequence s = Tweens::Sequence();
            // Overshoots to 130, holds, then settles at the selected size: 0.15 + 0.15 + 0.75 =
            // 1.05 s in all.
            s.Append(SizeTo(disc, {130, 130}, 0.15f).SetEase(Ease::InOutBack));
            s.AppendInterval(0.15f);
            s.Append(SizeTo(disc, Size2(ColoringConsts::SelectedPaletteColorSize), 0.75f).SetEase(Ease::OutBack));
            // Puts the whole sequence under the disc, so StopTweens can end it at any stage.
            s.SetTarget(TweenTarget(disc));
        }
        if (ring) FadeTo(ring, 0.2f, 0.25f).SetDelay(0.2f);
    } else {
        if (disc) {
            const bool clickable = IsActive();
            // A button that is no longer interactable shrinks to nothing instead of returning to
            // its unselected size.
            const Vector2 size = clickable ? Size2(ColoringConsts::UnselectedPaletteColorSize) : Vector2{0, 0};
            const float time = clickable ? 0.5f : 0.75f * ColoringConsts::DisablingPaletteButtonTime;
            SizeTo(disc, size, time).SetEase(Ease::OutCirc);
        }
        if (ring) FadeTo(ring, 0.0f, 0.1f);
    }
}

void ByNumbersPaletteButton::SetSelected() {
    _isSelected = true;
    StopTweens();
    if (RectTransform* disc = colorImage.get()) disc->SetSizeDelta(Size2(ColoringConsts::SelectedPaletteColorSize));
    if (Image* ring = selectionImage.get()) ring->SetColor(Color(0, 0, 0, 0.2f));
}

void ByNumbersPaletteButton::SetInactive() {
    // Comes first so that a later deselection finds IsActive false and keeps the disc at zero
    // size.
    if (Button* b = _button.get()) b->SetInteractable(false);
    const float time = 0.75f * ColoringConsts::DisablingPaletteButtonTime;
    // StopTweens does not touch the text, so this fade survives the call below.
    if (Text* t = text.get()) FadeTo(t, 0.0f, time);
    StopTweens();
    if (RectTransform* disc = colorImage.get()) SizeTo(disc, {0, 0}, time);
}

}  // namespace Tintora::Coloring
