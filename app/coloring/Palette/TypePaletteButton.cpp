/*
 * Gives a family button its selected and deselected looks by tweening the background, the label
 * and two icons that fade in opposite directions. Each tween is keyed by the part it changes, so a
 * quick Select after Deselect takes over from the current look. On phones the recent-colours
 * button also opens and closes its width; on tablets Start sets that width once.
 */
#include "app/coloring/Palette/TypePaletteButton.hpp"

#include "app/coloring/Palette/PaletteSounds.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {
namespace {

template <class G>
void TweenColor(G* graphic, Color to, float duration) {
    if (!graphic) return;
    // The tween covers all of the colour, alpha included, so a separate fade on the same graphic
    // would be stopped here.
    Tweens::Kill(graphic);
    Ref<G> ref(graphic);
    Tweens::To(
        TweenTarget(graphic), [ref] { return ref ? ref->color() : Color(); },
        [ref](Color c) {
            if (G* g = ref.get()) g->SetColor(c);
        },
        to, duration);
}

void TweenAlpha(Graphic* graphic, float alpha, float duration, bool completeFirst) {
    if (!graphic) return;
    // completeFirst decides how a running fade is ended. Deselect sets it only for the first icon.
    Tweens::Kill(graphic, completeFirst);
    Ref<Graphic> ref(graphic);
    Tweens::ToAlpha(
        TweenTarget(graphic), [ref] { return ref ? ref->color() : Color(); },
        [ref](Color c) {
            if (Graphic* g = ref.get()) g->SetColor(c);
        },
        alpha, duration);
}

}  // namespace

void TypePaletteButton::VisitReferences(ReferenceVisitor& visit) {
    visit(text);
    visit(image);
    visit(icon);
    visit(button);
    visit(icon2);
}

void TypePaletteButton::TakeParts() {
    // References that are already set are kept; only empty ones are looked up.
    if (!image) image = GetComponent<Engine::UI::Image>();
    if (!button) button = GetComponent<Engine::UI::Button>();
    if (!text) text = GetComponentInChildren<Engine::UI::Text>(true);
    // The search starts at the first child, so the button's own background image is not picked as
    // the icon.
    if (!icon && transform()->childCount() > 0)
        icon = transform()->GetChild(0)->gameObject()->GetComponentInChildren<Engine::UI::Image>(true);
}

void TypePaletteButton::Awake() {
    TakeParts();
    // Only the click sound is attached here; choosing the family is left to other subscribers of
    // the button.
    if (Button* b = button.get()) b->onClick.Subscribe([] { PaletteSounds::PlayClick(); }, this);
}

void TypePaletteButton::Start() {
    if (type == PaletteType::MyColors && isTablet) {
        if (Text* t = text.get()) {
            Color c = t->color();
            // On tablets the label is made opaque at once, since there TweenText does not force
            // its alpha to 0 or 1.
            c.a = 1;
            t->SetColor(c);
        }
        if (auto* le = GetComponent<LayoutElement>()) le->SetMinWidth(MyColorsTabletWidth);
    }
}

void TypePaletteButton::TweenMinWidth(float width) {
    auto* le = GetComponent<LayoutElement>();
    if (!le) return;
    Tweens::Kill(le);
    Ref<LayoutElement> ref(le);
    // A negative minimum width is read as 0, so opening from -1 starts at 0 instead of below it.
    Tweens::To(
        TweenTarget(le), [ref] { return ref ? std::max(0.0f, ref->minWidth()) : 0.0f; },
        [ref](float w) {
            if (LayoutElement* l = ref.get()) l->SetMinWidth(w);
        },
        width, timeToSwitch);
}

void TypePaletteButton::Select() {
    _selected = true;
    TweenColor(image.get(), selectedButtonColor, timeToSwitch);
    TweenText(true);
    TweenAlpha(icon.get(), 0.0f, timeToSwitch, false);
    TweenAlpha(icon2.get(), 1.0f, timeToSwitch, false);
    // Tablets are left out because Start has already given them a fixed width.
    if (type == PaletteType::MyColors && !isTablet) TweenMinWidth(MyColorsPhoneWidth);
}

void TypePaletteButton::Deselect() {
    _selected = false;
    TweenColor(image.get(), deselectedButtonColor, timeToSwitch);
    TweenText(false);
    TweenAlpha(icon.get(), 1.0f, timeToSwitch, true);
    TweenAlpha(icon2.get(), 0.0f, timeToSwitch, false);
    if (type == PaletteType::MyColors && !isTablet) TweenMinWidth(0.0f);
}

// One tween for the label: its colour, and on a phone's recent-colours button its fade too.
void TypePaletteButton::TweenText(bool selected) {
    Text* t = text.get();
    if (!t) return;
    Color c = selected ? selectedTextColor : deselectedTextColor;
    // Overrides the alpha of the configured colour, so the label fades out while the button
    // narrows to 0. The other buttons keep the alpha of their two text colours.
    if (type == PaletteType::MyColors && !isTablet) c.a = selected ? 1.0f : 0.0f;
    TweenColor(t, c, timeToSwitch);
}

}  // namespace Tintora::Coloring
