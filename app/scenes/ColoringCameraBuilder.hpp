#pragma once
// The colouring scene's camera object: the touch camera with its input controller, the focus
// tool and the camera toggle, and the long-tap marker bound to the camera's long-tap events.
namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Coloring {
class CustomFocusTool;
class CustomTouchCamera;
class LongTapManager;
}  // namespace Tintora::Coloring
namespace Tintora::Common {
class CameraToggle;
}

namespace Tintora::Scenes {

struct ColoringCamera {
    Coloring::CustomTouchCamera* touchCamera = nullptr;
    Coloring::CustomFocusTool* focusTool = nullptr;
    Common::CameraToggle* cameraToggle = nullptr;
    Coloring::LongTapManager* longTapManager = nullptr;
};

ColoringCamera BuildColoringCamera(const Configs::GameConfig* gameConfig = nullptr);

}  // namespace Tintora::Scenes
