#pragma once
// Screen insets of the safe area and the conversions from pixels to canvas units that the layout
// components share.
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Common {

class ScreenInsets {
public:
    // Pixels between the top of the safe area and the top of the screen.
    static float TopInset();
    // Pixels between the bottom of the screen and the bottom of the safe area.
    static float BottomInset();
    // Pixels of the screen's height the safe area leaves out, top and bottom together.
    static float TotalInset();
    // The scale factor of the canvas's root, placed for the current screen first (a component
    // started in the first frame runs before the canvases are placed); 1 without a canvas.
    static float ScaleFactor(Engine::UI::Canvas* canvas);
    // Canvas height / screen height for a canvas's rect; 1 without one.
    static float CanvasPerPixel(Engine::UI::RectTransform* canvasRect);
};

}  // namespace Tintora::Common
