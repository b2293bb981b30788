#pragma once
#include "engine/core/GameObject.hpp"

namespace Tintora::Scenes {

// The tabs bar between the menu's header and its pages, linked to the page list and handed to
// the menu's MenuManager. `menuRoot` is the menu scene's root as BuildMenuScene made it.
void BuildMenuTabs(Engine::GameObject* menuRoot);

}  // namespace Tintora::Scenes
