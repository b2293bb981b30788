#pragma once
// The menu's profile panel over the whole menu canvas (hidden until opened) and the header
// button that opens it, left of the settings button.
namespace Engine {
class Transform;
}
namespace Engine::UI {
class RectTransform;
}
namespace Tintora::Menu {
class MenuDialogsManager;
class ProfileManager;
}  // namespace Tintora::Menu

namespace Tintora::Scenes {

Menu::ProfileManager* BuildMenuProfile(Engine::Transform* ui, Engine::UI::RectTransform* header, float units,
                                       Menu::MenuDialogsManager* dialogs);

}  // namespace Tintora::Scenes
