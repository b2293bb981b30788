#pragma once
#include <string>

#include "engine/core/Scene.hpp"

namespace Tintora::Scenes {

// The picture the colouring scene opens when it is started on its own.
inline constexpr int ColoringTestCollectionId = 1;
inline constexpr const char* ColoringTestAssetName = "lion_color";

// The colouring screen: the current picture (or the test picture) framed by its camera.
void BuildColoringScene(Engine::Scene& scene);

}  // namespace Tintora::Scenes
