#pragma once
#include "engine/core/Scene.hpp"

namespace Tintora::Scenes {

inline constexpr const char* StartSceneName = "Start";

// The first scene the app opens.
void BuildStartScene(Engine::Scene& scene);

}  // namespace Tintora::Scenes
