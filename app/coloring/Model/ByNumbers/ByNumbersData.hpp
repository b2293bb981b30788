#pragma once
// The colour-by-numbers model of one picture: its palette (one entry per distinct fill, in the
// order of its palette-info record), each active layer's palette number, the layers still to
// colour per entry, the progress, and the state that is saved as name + ".txt".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/coloring/Model/ByNumbers/ByNumbersPaletteColors.hpp"
#include "app/coloring/Model/ByNumbers/ByNumbersPreservationData.hpp"
#include "app/coloring/Model/ByNumbers/ColoringProgress.hpp"
#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Tintora::Coloring {

class ByNumbersData {
public:
    ByNumbersData(const std::vector<Engine::VectorLayer>& layers, const ByNumbersPaletteColors& info, int apiVersion,
                  const ByNumbersPreservationData* loadedData);

    int currentColorId = 0;
    int activeLayersCount = 0;
    std::vector<Engine::Color32> svgColors;
    std::vector<GradientColor> gradientColors;

    Engine::Color32 currentColor() const;
    float currentProgress() const { return GetProgressByColorId(currentColorId); }
    float overallProgress() const { return _progress.GetImageProgress(); }

    std::vector<Engine::Color32> GetUniqueColors() const { return _uniqueColors; }
    int GetUniqueColorsCount() const { return static_cast<int>(_uniqueColors.size()); }
    void SetColorById(int id) { currentColorId = id; }
    int GetFirstAvailableColorId() const;
    // The live list of layers of entry id still to colour (empty for an unknown entry).
    const std::vector<int>& GetCurrentLayersById(int id) const;
    const std::vector<int>& GetCurrentLayers() const { return GetCurrentLayersById(currentColorId); }
    std::vector<int> GetLayersIdsById(int id) const;
    std::vector<const Engine::VectorLayer*> GetLayersById(const std::vector<Engine::VectorLayer>& layers, int id) const;
    int GetIndexByLayerId(int layerId) const;
    std::vector<Engine::Color32> GetCompletedColors() const;
    bool IsLayerColored(int layerId) const;
    bool DoColorLayerId(int layerId, Engine::Vector2 tapPosition);
    void ColorLayerId(int layerId, Engine::Vector2 tapPosition, int colorId, int tapId);
    int UpdateColorLayerId(int layerId, Engine::Vector2 tapPosition, int tapId);
    float GetProgressByColorId(int id) const { return _progress.GetColorProgress(id); }
    bool IsColorComplete(int id) const { return GetCurrentLayersById(id).empty(); }
    bool CheckIfCurrentColorComplete() const { return IsColorComplete(currentColorId); }
    bool IsColoringComplete() const;
    void SetProgressSliderValue(float v) { _progress.SetSliderValue(v); }
    const ByNumbersPreservationData& GetCurrentData() const { return _preservationData; }
    const ByNumbersPreservationData& PreservationData() const { return _preservationData; }
    // Whole percent: 0 with nothing coloured, 100 with every entry complete, else 1..99.
    int GetProgress() const;
    // The state file of the current picture and its percentage in the saved progress.
    Engine::FileResult SaveCurrentData();
    // The current picture's state file, for `loadedData`; none without a usable one.
    static std::optional<ByNumbersPreservationData> LoadCurrentData();

    const std::vector<int>& LayersMap() const { return _layersMap; }
    const std::vector<float>& LayersWeights() const { return _layersWeights; }

private:
    std::map<int, std::vector<int>> _sameColorLayersIds;
    std::vector<Engine::Color32> _uniqueColors;
    ByNumbersPreservationData _preservationData;
    ColoringProgress _progress;
    std::vector<float> _layersWeights;
    std::vector<int> _layersMap;
};

}  // namespace Tintora::Coloring
