#pragma once
#include "engine/core/Scene.hpp"

namespace Tintora::Scenes {

// The gallery screen, loaded additively by the app object once the host probe has answered.
void BuildMenuScene(Engine::Scene& scene);

}  // namespace Tintora::Scenes
