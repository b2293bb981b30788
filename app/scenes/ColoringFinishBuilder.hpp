#pragma once
// The finish screen of the colouring scene: its canvas, the camera that frames the finished
// picture, the buttons, the next-pictures panel and the toast.
namespace Tintora::Coloring {
class ColoringFreeModeManager;
class FinishScreenManager;
class GeneralColoringManager;
}  // namespace Tintora::Coloring

namespace Tintora::Scenes {
struct ColoringTools;

Coloring::FinishScreenManager* BuildColoringFinish(Coloring::GeneralColoringManager* manager,
                                                   Coloring::ColoringFreeModeManager* freeMode,
                                                   const ColoringTools& tools);

}  // namespace Tintora::Scenes
