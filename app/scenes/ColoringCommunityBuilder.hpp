#pragma once
// The finish screen's community parts: the community and share-to buttons in its button row,
// the share-to bubble, the community dialog with its item template, the more-publications
// popup and their toast.
namespace Engine::UI {
class RectTransform;
}
namespace Tintora::Coloring {
class ColoringFreeModeManager;
class FinishScreenManager;
}  // namespace Tintora::Coloring

namespace Tintora::Scenes {

// `row` is the finish screen's button row, `top` its top strip, `front` its front layer; the
// dialogs get a canvas of their own above the finish canvas.
void BuildFinishCommunity(Coloring::FinishScreenManager* finish, Coloring::ColoringFreeModeManager* freeMode,
                          Engine::UI::RectTransform* row, Engine::UI::RectTransform* top,
                          Engine::UI::RectTransform* front);

}  // namespace Tintora::Scenes
