#pragma once
// The colouring screen's interface: top bar (back, music, start over, Done), the bottom panel
// with the tool strip (undo, redo, eyedropper, colour wheel) and the place of the palette, the
// zoom-out button, the eyedropper's loupe, the colour wheel's panel and the dialog shown when a
// picture cannot be opened.
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Coloring {
class BackButton;
class BottomPanelManager;
class ColorSelectorManager;
class ColoringFreeModeManager;
class FreeModeUiManager;
class GeneralColoringManager;
class GeneralUiManager;
class PictureLoadErrorDialog;
class PipetteManager;
}  // namespace Tintora::Coloring

namespace Tintora::Scenes {

struct ColoringTools {
    Coloring::GeneralUiManager* uiManager = nullptr;
    Coloring::FreeModeUiManager* freeModeUi = nullptr;
    Coloring::BottomPanelManager* bottomPanelManager = nullptr;
    Coloring::PipetteManager* pipetteManager = nullptr;
    Coloring::ColorSelectorManager* selectorManager = nullptr;
    Coloring::BackButton* backButton = nullptr;
    Coloring::PictureLoadErrorDialog* loadErrorDialog = nullptr;
    // Where the palette goes: below the tool strip, laid out 1080 units wide.
    Engine::UI::RectTransform* paletteParent = nullptr;
};

// Builds the interface and wires it to the scene controller and the free-mode engine.
// `gameConfig` (banner offset, tablet) may be absent.
ColoringTools BuildColoringTools(Coloring::GeneralColoringManager* manager, Coloring::ColoringFreeModeManager* freeMode,
                                 Configs::GameConfig* gameConfig = nullptr);

}  // namespace Tintora::Scenes
