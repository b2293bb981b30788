#pragma once
// The overlay meshes' texture space: a layer's bounding square mapped onto the unit square with
// the shorter side centred, so a gradient around a tap keeps its shape on any layer. Also the
// timing that follows from it.
#include <cstdint>
#include <vector>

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

    // A thin strip along the outline of a triangulated shape, outside it, for the overlay
    // shader to widen to a pixel on screen and fade out: where two fills meet, each one's
    // strip blends it over its neighbour's edge pixels. `sources` says which vertex of the
    // shape each outer vertex continues, `directions` its outward direction (unit across the
    // edges beside it; longer at corners, at most twice); `triangles` index the shape's
    // vertices below the shape's vertex count and the outer ones from there on.
    struct Fringe {
        std::vector<uint32_t> sources;
        std::vector<Engine::Vector2> directions;
        std::vector<uint32_t> triangles;
    };
    static Fringe OutlineFringe(const std::vector<Engine::Vector2>& vertices, const std::vector<uint32_t>& triangles);
};

}  // namespace Tintora::Coloring
