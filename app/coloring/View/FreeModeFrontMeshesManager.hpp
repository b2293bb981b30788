#pragma once
// The free-mode overlays: the dissolve animation of a fill or an undo, the restore of a saved
// state, and the replay of the user's actions.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"
#include "app/coloring/View/FrontMeshesManager.hpp"

namespace Tintora::Coloring {

class FreeModeFrontMeshesManager : public FrontMeshesManager {
    ENGINE_COMPONENT(FreeModeFrontMeshesManager)
public:
    FreeModeFrontMeshesManager() = default;

    Engine::PerInstance<std::vector<int>> reproducingLayersIDs;

    void Init(const Engine::VectorAsset& asset, const FreeModePreservationData* loadedData);
    // Shows the state at once: colours of `data` (white without data), and the tap position of
    // the last applied tap of each layer, fully shown.
    void SetTapPositionAndGradientColor(const FreeModePreservationData* data, std::function<void()> onComplete);
    // duration < 0: from the tap's distance to the layer's centre.
    virtual void AnimateDissolve(FrontMeshStruct back, int layerId, Engine::Vector2 tapPosition, GradientColor color,
                                 bool isReverse, float duration);
    void Refresh();
    void ReproduceColoring(const FreeModePreservationData& data, std::function<void()> onComplete);
    void CancelReproducing(const FreeModePreservationData& data, std::function<void()> onComplete);
    void RemoveAllMeshes() override;

    bool IsReproducing() const { return reproducing_; }

private:
    Engine::Routine ReplayRoutine(std::shared_ptr<const FreeModePreservationData> data,
                                  std::function<void()> onComplete);
    Engine::Routine LayerRoutine(UserAction action, std::shared_ptr<int> finished);
    void StopReplay();

    Engine::PerInstance<bool> reproducing_{false};
    Engine::PerInstance<std::vector<char>> animatingReverse_;  // per layer, while it animates
};

}  // namespace Tintora::Coloring
