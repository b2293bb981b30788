#pragma once
// Which layer of a picture lies under a point, how many layers take part in colouring, and a
// few measures of a layer's first shape.
#include <functional>
#include <string>
#include <vector>

#include "app/coloring/Model/ByNumbers/NumbersData.hpp"

#include "engine/core/Math.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Tintora::Coloring {
class ByNumbersData;
class ByNumbersPreservationData;
}  // namespace Tintora::Coloring

namespace Tintora::Utils {

class SvgUtils {
public:
    // Mirrors GameConfig.useOnlyFreeMode; the colouring scene sets it from the app's config.
    // With it set every layer takes part in colouring, whatever its depth.
    static inline bool useOnlyFreeMode = true;

    // The lowest-index layer with a shape containing `point`; failing that, when offset > 0,
    // the lowest-index layer with a vertex of its first shape closer than `offset`; else -1.
    // Colours are not looked at: the caller rejects indices beyond the active layers.
    static int GetUncoloredLayerAtPoint(const std::vector<Engine::VectorLayer>& layers, Engine::Vector2 point,
                                        float offset);
    // The highest layer index with a shape containing `point`, or -1.
    static int GetHighestLayerAtPoint(const std::vector<Engine::VectorLayer>& layers, Engine::Vector2 point);

    // In the bounds (maximum edges excluded) and in at least one triangle.
    static bool InsideShape(const Engine::VectorShape& shape, Engine::Vector2 point);
    // Points on an edge count as inside, whichever way the triangle winds.
    static bool PointInTriangle(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c);
    static float Sign(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3);
    // Inside every shape of the layer; true for a layer without shapes.
    static bool IsPointAtLayer(const std::string& name, const std::vector<Engine::VectorShape>& shapes,
                               Engine::Vector2 point);

    // The first shape's fill of every layer (opaque white for a layer without shapes).
    static std::vector<Engine::Color32> GetColors32(const std::vector<Engine::VectorLayer>& layers);
    static int GetActiveLayersCount(const std::vector<Engine::VectorLayer>& layers);

    // Area of the first shape.
    static float GetLayerWeight(const std::string& name, const std::vector<Engine::VectorShape>& shapes);
    // Area-weighted mean of the first shape's triangle centroids; (0, 0) without area.
    static Engine::Vector2 GetLayerCenterMass(const std::string& name, const std::vector<Engine::VectorShape>& shapes);
    // The candidate point of the first shape farthest from its vertices; `scale` is that squared
    // clearance, at most 10.
    static void GetLayerNumberPosition(const std::string& name, const std::vector<Engine::VectorShape>& shapes,
                                       Engine::Vector2& point, float& scale);
    static Engine::Vector2 GetLayerNumberPosition(const std::string& name,
                                                  const std::vector<Engine::VectorShape>& shapes);

    // By numbers: the same test over the current entry's layers still to colour, in that
    // list's order.
    static int GetUncoloredLayerAtPoint(const std::vector<Engine::VectorLayer>& layers,
                                        const Coloring::ByNumbersData& data, Engine::Vector2 point, float offset);
    // Per layer: its fill when the state marks it coloured, else opaque white.
    static std::vector<Engine::Color32> GetColors32(const std::vector<Engine::VectorLayer>& layers,
                                                    const Coloring::ByNumbersPreservationData& state);

    // Re-keys stored labels to the layers they now stand on: one entry per active layer, taken
    // from the stored label whose position lies on that layer (the topmost layer there), the
    // larger label winning. Layers without a label get position (0, 0) and scale 0.
    static void SortNumbers(const Engine::VectorAsset& asset, Coloring::NumbersData& numbers);
    // Labels of practically no size (below 1e-4) are placed again with `place`; those merely
    // small (below 0.0055) are reported. True when any was placed again.
    using PlaceLayerNumber = std::function<Coloring::NData(const Engine::VectorLayer& layer, int id)>;
    static bool FindSmallAreas(const Engine::VectorAsset& asset, Coloring::NumbersData& numbers,
                               const Coloring::ByNumbersData& data, const PlaceLayerNumber& place);
};

}  // namespace Tintora::Utils
