/*
 * Hands the wheel's current colour to the palette as a gradient with two equal ends, together with
 * the click callback, so Init has to run before the first add for the entry to get one.
 */
#include "app/coloring/Tools/ColorSelectorManager.hpp"

#include "app/coloring/Tools/ColorCircleManager.hpp"
#include "app/coloring/Tools/ColorSelector.hpp"

namespace Tintora::Coloring {

void ColorSelectorManager::OnAddColorButtonClick() {
    ColorCircleManager* wheel = circleManager.get();
    ColorSelector* selector = colorSelector.get();
    if (!wheel || !selector) return;
    const Engine::Color32 c = wheel->FinalColor();
    selector->AddColorAndSwitchToMyColorsPalette(GradientColor(c, c), onPaletteColorClick);
}

void ColorSelectorManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(circleManager);
    visit(colorSelector);
}

}  // namespace Tintora::Coloring
