/*
 * Moves the selection between the family buttons in two phases: all of them are deselected at
 * once, and after timeToSwitch the wanted one is selected. On phones the row's content shrinks in
 * the first phase and widens in the second if the recent colours were chosen.
 */
#include "app/coloring/Palette/SwitchTypePaletteManager.hpp"

#include "app/coloring/Palette/TypePaletteButton.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {
namespace {

void TweenSizeDelta(RectTransform* rt, Vector2 to, float duration) {
    if (!rt) return;
    // Shrinking and widening share this target, so the later one takes over from whatever size the
    // row has reached.
    Tweens::Kill(rt);
    Ref<RectTransform> ref(rt);
    Tweens::To(
        TweenTarget(rt), [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
        [ref](Vector2 v) {
            if (RectTransform* r = ref.get()) r->SetSizeDelta(v);
        },
        to, duration);
}

}  // namespace

void SwitchTypePaletteManager::VisitReferences(ReferenceVisitor& visit) {
    visit(myColorsTypeButton);
    visit(baseTypeButton);
    visit(gradientTypeButton);
    visit(artTypeButton);
    visit(textureTypeButton);
    visit(content);
}

TypePaletteButton* SwitchTypePaletteManager::ButtonOf(PaletteType type) const {
    switch (type) {
        case PaletteType::MyColors: return myColorsTypeButton.get();
        case PaletteType::Base: return baseTypeButton.get();
        case PaletteType::Gradient: return gradientTypeButton.get();
        case PaletteType::Art: return artTypeButton.get();
        case PaletteType::Tetxture: return textureTypeButton.get();
        case PaletteType::None: break;
    }
    // Reached for None or an unknown value; callers then select nothing.
    return nullptr;
}

void SwitchTypePaletteManager::SwitchTypeButton(PaletteType type) {
    if (!isActiveAndEnabled()) return;
    // The newest request wins: an older one must not select its button afterwards.
    StopCoroutine(_running);
    _running = StartCoroutine(this, SwitchTypeButtonCo(type));
}

Routine SwitchTypePaletteManager::SwitchTypeButtonCo(PaletteType type) {
    DeselectAllTypeButtons();
    co_await WaitForSeconds(timeToSwitch);
    if (TypePaletteButton* b = ButtonOf(type)) b->Select();
    // The width goes from 0 to 240 as the button opens its label. On tablets the row keeps its
    // size.
    if (type == PaletteType::MyColors && !isTablet) TweenSizeDelta(content.get(), {WideRowWidth, 0}, timeToSwitch);
}

void SwitchTypePaletteManager::DeselectAllTypeButtons() {
    if (TypePaletteButton* b = myColorsTypeButton.get()) b->Deselect();
    // Runs whichever family was selected; a row already at zero simply stays there.
    if (!isTablet) TweenSizeDelta(content.get(), {0, 0}, timeToSwitch);
    for (PaletteType t : {PaletteType::Base, PaletteType::Gradient, PaletteType::Art, PaletteType::Tetxture})
        if (TypePaletteButton* b = ButtonOf(t)) b->Deselect();
}

}  // namespace Tintora::Coloring
