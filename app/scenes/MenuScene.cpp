#include "app/scenes/MenuScene.hpp"

namespace Tintora::Scenes {

void BuildMenuScene(Engine::Scene& scene) { (void)scene; }

}  // namespace Tintora::Scenes
