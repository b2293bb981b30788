/*
 * Animates one strip cell with three separate tweens: the image's width, the image's local x and
 * the label's alpha. Each has its own tween target, so a cell can widen and move at the same time,
 * while a new request of one kind replaces the running one. Widths start from the size captured in
 * Awake, so Awake has to run before Select or Deselect. Presses and releases on the cell are only
 * passed on as events.
 */
#include "app/coloring/Palette/SubtypePaletteCell.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {

void SubtypePaletteCell::VisitReferences(ReferenceVisitor& visit) {
    visit(_rectImage);
    visit(_text);
    visit(_buttonImage);
}

void SubtypePaletteCell::Awake() {
    if (RectTransform* image = _rectImage.get()) _initImageSize = image->sizeDelta();
}

void SubtypePaletteCell::AddListenerOnClick(std::function<void(int)> onClick) {
    if (Button* b = _buttonImage.get())
        b->onClick.Subscribe(
            [this, onClick] {
                if (onClick) onClick(id);
            },
            this);
}

void SubtypePaletteCell::TweenLabel(float alpha) {
    Text* label = _text.get();
    if (!label) return;
    Tweens::Kill(label);
    // The callbacks test this Ref on each step, so a label that has gone away ends in a skipped
    // write.
    Ref<Text> ref(label);
    Tweens::ToAlpha(
        TweenTarget(label), [ref] { return ref ? ref->color() : Color(); },
        [ref](Color c) {
            if (Text* t = ref.get()) t->SetColor(c);
        },
        alpha, timeToSwitch);
}

void SubtypePaletteCell::Select() {
    _selected = true;
    RectTransform* image = _rectImage.get();
    if (image) {
        // The width tween is keyed by the address of _initImageSize because MoveTo keys its tween
        // by the image. With one shared key, selecting a cell would stop its move to the centre.
        Tweens::Kill(static_cast<const void*>(&_initImageSize));
        Ref<RectTransform> ref(image);
        // Counted from the captured width, not the current one, so repeated calls do not add up: a
        // gradient cell captured at 160 goes to 260 each time.
        const Vector2 wide{_initImageSize.x + Geo().widen, _initImageSize.y};
        Tweens::To(
            TweenTarget(static_cast<const void*>(&_initImageSize)),
            [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
            [ref](Vector2 v) {
                if (RectTransform* r = ref.get()) r->SetSizeDelta(v);
            },
            wide, timeToSwitch);
    }
    TweenLabel(1.0f);
}

void SubtypePaletteCell::Deselect() {
    _selected = false;
    if (RectTransform* image = _rectImage.get()) {
        Tweens::Kill(static_cast<const void*>(&_initImageSize));
        Ref<RectTransform> ref(image);
        Tweens::To(
            TweenTarget(static_cast<const void*>(&_initImageSize)),
            [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
            [ref](Vector2 v) {
                if (RectTransform* r = ref.get()) r->SetSizeDelta(v);
            },
            _initImageSize, timeToSwitch);
    }
    TweenLabel(0.0f);
}

void SubtypePaletteCell::MoveTo(float x) {
    RectTransform* image = _rectImage.get();
    if (!image) return;
    Tweens::Kill(image);
    Ref<RectTransform> ref(image);
    Tweens::To(
        TweenTarget(image), [ref] { return ref ? ref->localPosition().x : 0.0f; },
        [ref](float v) {
            if (RectTransform* r = ref.get()) {
                Vector3 p = r->localPosition();
                r->SetLocalPosition({v, p.y, p.z});
            }
        },
        x, timeToSwitch);
}

void SubtypePaletteCell::SavePosition() {
    if (RectTransform* image = _rectImage.get()) lastPosition = image->position();
}

void SubtypePaletteCell::RestoringPosition() {
    RectTransform* image = _rectImage.get();
    // Nothing was saved yet.
    if (!image || lastPosition.SqrMagnitude() < 1e-10f) return;
    // A MoveTo still running would overwrite the restored position on its next step.
    Tweens::Kill(image);
    image->SetPosition(lastPosition);
}

void SubtypePaletteCell::OnPointerDown(PointerEventData&) { OnTouchCell.Raise(); }

void SubtypePaletteCell::OnPointerUp(PointerEventData&) { OnReleaseCell.Raise(); }

}  // namespace Tintora::Coloring
