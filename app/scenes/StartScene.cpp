#include "app/scenes/StartScene.hpp"

namespace Tintora::Scenes {

void BuildStartScene(Engine::Scene& scene) { (void)scene; }

}  // namespace Tintora::Scenes
