#pragma once
// One picture's free-mode colouring at run time: the entry the next tap applies, the colour of
// every layer for the overlays, and the stored record.
#include <optional>
#include <string>
#include <vector>

#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"
#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Tintora::Coloring {

class FreeModeData {
public:
    GradientColor CurrentGradient;
    int activeLayersCount = 0;
    std::vector<GradientColor> svgColors;  // one per layer of the picture

    FreeModeData(const std::vector<Engine::VectorLayer>& layers, int apiVersion,
                 std::optional<FreeModePreservationData> loadedData);

    FreeModePreservationData& PreservationData() { return _preservationData; }
    const FreeModePreservationData& PreservationData() const { return _preservationData; }

    void SetNewColors(const std::vector<GradientColor>& colors);

    // False for a layer without a colour entry; otherwise the layer takes CurrentGradient.
    bool DoColorLayerId(int layerId, Engine::Vector2 tapPosition);
    bool DoUndo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition,
                Engine::Vector2& prevTapPositionLayer);
    bool DoRedo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition);

    // Percent of the active layers tapped at least once (undone taps kept for redo count too);
    // 1..99 until every layer has been tapped.
    int GetProgress() const;

    // Writes the state file whole and atomically, creating its folder. Returns the progress it
    // was written with, or -1 (logged) when it could not be written.
    int SaveCurrentData(const std::string& path) const;

private:
    void InitPreservationData(int apiVersion, std::optional<FreeModePreservationData> loadedData);
    void InitSvgColors(int layersCount);

    FreeModePreservationData _preservationData;
};

}  // namespace Tintora::Coloring
