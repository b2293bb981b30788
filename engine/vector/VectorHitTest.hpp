#pragma once
// Which shape or layer of a tessellated picture lies under a point.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Engine {

class VectorHitTest {
public:
    // Points on an edge count as inside, whichever way the triangle winds. A triangle whose
    // corners all lie within squared distance 1e-10 of `a` is a point: only that close to `a`
    // is inside.
    static bool TriangleContains(Vector2 p, Vector2 a, Vector2 b, Vector2 c);
    // In the bounds (maximum edges excluded) and in at least one triangle; triangles with an
    // index beyond the vertices are skipped.
    static bool ShapeContains(const VectorShape& shape, Vector2 point);
    // Any shape of the layer contains the point.
    static bool LayerContains(const VectorLayer& layer, Vector2 point);
    // A vertex of the shape lies strictly closer than `distance` to the point.
    static bool HasVertexWithin(const VectorShape& shape, Vector2 point, float distance);
    // The lowest, or the highest, index of a layer that contains the point; -1 when none does.
    static int LowestLayerAt(const std::vector<VectorLayer>& layers, Vector2 point);
    static int HighestLayerAt(const std::vector<VectorLayer>& layers, Vector2 point);
    // The lowest index of a layer whose first shape has a vertex strictly closer than
    // `distance` to the point; -1 when none has.
    static int LowestLayerNear(const std::vector<VectorLayer>& layers, Vector2 point, float distance);
};

}  // namespace Engine
