#pragma once
// A scene of its own that places the snap-scroll cells on two paging strips, for trying them
// out (`tintora --scene SnapCellsScene`) and for tests; the app never loads it.
namespace Engine {
class Scene;
}

namespace Tintora::Scenes {

constexpr const char* kSnapCellsSceneName = "SnapCellsScene";
constexpr int kSnapCellsPages = 5;

void BuildSnapCellsScene(Engine::Scene& scene);

}  // namespace Tintora::Scenes
