#pragma once
// Triangulates polygons (with holes, self-intersections and any winding) through GLU's
// tessellator, which runs on the CPU only.
#include <cstdint>
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/Math.hpp"

namespace Engine {

struct Triangulation {
    std::vector<Vector2> vertices;
    std::vector<uint32_t> triangles;  // counter-clockwise, three per triangle
    std::string error;                // set when the tessellator gave up
};

class Tessellator {
public:
    enum class Winding { NonZero, EvenOdd };

    // `paths` are in integer units of 1 / `unitsPerWorld` world units.
    static Triangulation Tessellate(const ClipperLib::Paths& paths, double unitsPerWorld,
                                    Winding winding = Winding::NonZero);
};

}  // namespace Engine
