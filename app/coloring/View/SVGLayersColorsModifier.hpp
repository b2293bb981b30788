#pragma once
// One 32-bit colour per layer, written over every shape of the layer before each redraw. The
// colouring screen keeps every layer white with it; the colour lives on the overlay meshes.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/vector/VectorColorModifier.hpp"

namespace Tintora::Coloring {

class SVGLayersColorsModifier : public Engine::VectorColorModifier {
    ENGINE_COMPONENT(SVGLayersColorsModifier)
public:
    SVGLayersColorsModifier() = default;
    SVGLayersColorsModifier(const SVGLayersColorsModifier&) = default;

    std::vector<Engine::Color32> _svgColors;

    // One opaque white entry per layer.
    void InitColors(const std::vector<Engine::VectorLayer>& layers);
    void PrepareForRendering(std::vector<Engine::VectorLayer>& layers, const Engine::VectorAsset& asset,
                             bool force) override;

    // Copies into the first entries and redraws.
    void SetCustomColors(const std::vector<Engine::Color32>& colors);
    void SetColor32(int layerId, Engine::Color32 color);
    void SetColor32AndUpdate(int layerId, Engine::Color32 color);
    // Pairwise, then one redraw.
    void SetColor32AndUpdate(const std::vector<int>& layerIds, const std::vector<Engine::Color32>& colors);
    // Copies only an array of exactly one entry per layer; redraws either way.
    void SetColors32AndUpdate(const std::vector<Engine::Color32>& colors);

    // False while any of red, green and blue is 255 (white included).
    bool IsLayerColored(int layerId) const;
    // Opaque white for an index without an entry.
    Engine::Color32 GetColor(int layerId) const;
};

}  // namespace Tintora::Coloring
