#pragma once
// The overlay meshes of a by-numbers picture: the layers of the selected palette entry are
// highlighted with a striped pattern (in their own colour, random colours or grey), a layer is
// coloured with a dissolve from the tap point, and a saved state can be replayed.
//
// A highlighted or dissolving overlay draws with its own material; the others stay in the
// shared batch of the base class.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "app/coloring/Model/ByNumbers/ByNumbersPreservationData.hpp"
#include "app/coloring/View/FrontMeshesManager.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Coloring {

class ByNumbersFrontMeshesManager : public FrontMeshesManager {
    ENGINE_COMPONENT(ByNumbersFrontMeshesManager)
public:
    static const std::string PatternScale;
    static const std::string PatternAlpha;

    ByNumbersFrontMeshesManager() = default;

    float patterScale = 1.0f;

    // Builds the meshes; a coloured layer of the state has its mesh hidden.
    void Init(const Engine::VectorAsset& asset, const ByNumbersPreservationData* state);
    void DisableFrontMesh(int layerId);
    // Nothing when `layerIds` is the very list highlighted now.
    void HighlightLayers(const std::vector<int>* layerIds);
    void RemoveCurrentHighlight();
    void HighlightLayersRandom(const std::vector<int>* layerIds);
    void HighlightLayersAsGray(const std::vector<int>* layerIds);
    void RemoveAllMeshes() override;
    void AnimateDissolve(int layerId, Engine::Vector2 tapPosition, Engine::Color32 finishColor, bool isReverse);
    void ReproduceColoring(const ByNumbersPreservationData& state, std::function<void()> onComplete);
    void StopReproduceColoring(const ByNumbersPreservationData& state, std::function<void()> onComplete);
    // The template's pattern alpha onto every mesh.
    void RefreshAlpha();

    // Where a dissolve from uv ends: 0.6 at the centre of the layer's square, 1 at its rim.
    static float DissolveEnd(Engine::Vector2 uv);
    // Seconds between the replay starts of consecutive tap ids.
    static float ReplayStep(int meshCount);

    // The shader value of a mesh (0 for a mesh in the shared batch).
    float GetFloat(int layerId, const std::string& name) const;
    bool HasOwnMaterial(int layerId) const { return IsAnimating(layerId); }
    const std::vector<int>* currentHighlight() const { return _currentHighlightIds; }

private:
    // Out of the batch, with the pattern values on its new material.
    Engine::Material* OwnMaterial(int layerId);
    void SetParam(int layerId, const std::string& name, float value);
    void StopTweens(int layerId);
    void Highlight(const std::vector<int>* layerIds, bool recolor, bool random);
    // Back to the batch when nothing needs the layer's own material any more.
    void Release(int layerId);

    Engine::PerInstance<const std::vector<int>*> _currentHighlightIds{nullptr};
    Engine::PerInstance<std::vector<int>> highlighted_;  // a copy of what _currentHighlightIds held
    Engine::PerInstance<std::vector<float>> patternScales_;
    Engine::PerInstance<std::vector<char>> keepOwn_;  // dissolved or replayed: its look lives in its material
    Engine::PerInstance<float> patternAlpha_{1.0f};
};

}  // namespace Tintora::Coloring
