#pragma once
// The first scene's part of the road into a picture: the remote data updater with its preview
// downloader under the app object, and the dialogs the UI shell shares between screens.
#include "app/road/RemoteDataUpdater.hpp"
#include "engine/core/Transform.hpp"

namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Scenes {

Remote::RemoteDataUpdater* BuildRemoteDataUpdater(Engine::Transform* appRoot);
// Into the shell's "Dialogs" layer (its own object when there is none).
void BuildSharedDialogs(Dialogs::CommonUiManager* ui, const Configs::GameConfig* config);

}  // namespace Tintora::Scenes
