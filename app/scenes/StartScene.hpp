#pragma once
#include <optional>
#include <string>

#include "engine/core/Scene.hpp"

namespace Tintora {
class GameManager;
}

namespace Tintora::Scenes {

// The first scene: the app object with every long-lived manager and the UI shell.
void BuildStartScene(Engine::Scene& scene);

// A scene's own copy of the app object. When an app object runs already, the copy only
// destroys itself and the running one is returned. Otherwise the copy, fully wired, becomes the
// app object; `withSplash` puts the start-up splash over the screen. When the scene is played on
// its own (the authoring road), the catalogue and the saved progress are read at once, so the
// scene's components find their picture when they start. `host` (the --host option by
// default) replaces both content hosts.
GameManager* BuildAppObject(bool withSplash);
GameManager* BuildAppObject(bool withSplash, const std::optional<std::string>& host);

}  // namespace Tintora::Scenes
