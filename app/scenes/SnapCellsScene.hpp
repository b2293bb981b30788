#pragma once
// A scene of its own that places the snap-scroll cells on two paging strips; the app never
// loads it, its tests build it.
namespace Engine {
class Scene;
}

namespace Tintora::Scenes {

constexpr const char* kSnapCellsSceneName = "SnapCellsScene";
constexpr int kSnapCellsPages = 5;

void BuildSnapCellsScene(Engine::Scene& scene);

}  // namespace Tintora::Scenes
