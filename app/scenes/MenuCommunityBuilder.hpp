#pragma once
// The menu's community dialog, on a canvas of its own above the gallery, handed to the menu's
// dialog holder.
namespace Engine {
class Transform;
}
namespace Tintora::Dialogs {
class CommunityDialog;
}
namespace Tintora::Menu {
class MenuDialogsManager;
}

namespace Tintora::Scenes {

Dialogs::CommunityDialog* BuildMenuCommunity(Engine::Transform* root, Menu::MenuDialogsManager* holder);

}  // namespace Tintora::Scenes
