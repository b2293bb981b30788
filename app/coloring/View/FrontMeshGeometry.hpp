#pragma once
// The overlay meshes' texture space: a layer's bounding square mapped onto the unit square with
// the shorter side centred, so a gradient around a tap keeps its shape on any layer. Also the
// timing that follows from it.
#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

class FrontMeshGeometry {
public:
    // Where the bounds' minimum corner lands: ((m - width) / 2m, (m - height) / 2m) with m the
    // longer side. (0, 0) for empty bounds.
    static Engine::Vector2 LowerLeftUvs(const Engine::Rect& bounds);
    // The uv of a point (a vertex or a tap) of the layer with these bounds.
    static Engine::Vector2 TapUv(Engine::Vector2 lowerLeftUvs, const Engine::Rect& bounds, Engine::Vector2 position);
    // A fill from the centre takes 0.6 of dissolveTweenTime, one from the rim of the square the
    // whole of it.
    static float DissolveDuration(Engine::Vector2 uv, float dissolveTweenTime);
    // Start-time step of a replay: 0.1 s, squeezed so that the starts spread over at most 4 s.
    static float ReproduceStep(int userActionsCount);
};

}  // namespace Tintora::Coloring
