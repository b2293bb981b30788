#pragma once
// The colouring screen's palette: the family row, the subtype strips, the page strips with
// their colour buttons, wired to the free-mode engine that takes its current colour from it.
#include "app/coloring/Palette/Palettes.hpp"

namespace Engine::UI {
class RectTransform;
}

namespace Tintora::Coloring {
class ColoringFreeModeManager;
class FreeModePalette;
}  // namespace Tintora::Coloring

namespace Tintora::Scenes {

// The panel sits at the bottom of `parent`; with no parent it gets a canvas of its own. An
// event system is added when the app has none yet.
Coloring::FreeModePalette* BuildColoringPalette(Coloring::ColoringFreeModeManager* freeMode,
                                                Engine::UI::RectTransform* parent = nullptr);
// The same with a given palettes asset (tests).
Coloring::FreeModePalette* BuildColoringPalette(Coloring::ColoringFreeModeManager* freeMode,
                                                Engine::UI::RectTransform* parent, Struct::Palettes palettes);

}  // namespace Tintora::Scenes
