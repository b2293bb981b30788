#pragma once
// The first scene's part of the road into a picture: the dialogs the UI shell shares between
// screens (download, rate-us, TikTok).
namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Scenes {

// Into the shell's "Dialogs" layer (its own object when there is none).
void BuildSharedDialogs(Dialogs::CommonUiManager* ui, const Configs::GameConfig* config);

}  // namespace Tintora::Scenes
