#pragma once
// The menu's settings panel and the header button that opens it.
namespace Engine {
class Transform;
}
namespace Engine::UI {
class RectTransform;
}
namespace Tintora::Menu {
class SettingsManager;
}

namespace Tintora::Scenes {

// The panel over the whole menu canvas `ui` (hidden until opened) and its button at the right
// of `header`; `units` is the menu canvas's size of one theme unit.
Menu::SettingsManager* BuildMenuSettings(Engine::Transform* ui, Engine::UI::RectTransform* header, float units);

}  // namespace Tintora::Scenes
