#pragma once
// Rasterises clean polygons with exact area coverage and turns the coverage into a signed
// distance field (exact Euclidean distance transform, linear time).
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/vector/SdfImage.hpp"

namespace Engine {

class DistanceField {
public:
    // `polygons` in integer units of 1 / `unitsPerWorld` world units. The image is centred on
    // the origin with `pixelsPerUnit` pixels per world unit, y up in the world, top row first.
    static std::vector<float> Coverage(const ClipperLib::Paths& polygons, double unitsPerWorld, int width, int height,
                                       double pixelsPerUnit);
    // Coverage 0..1 per pixel (ink = 1) to the encoded field.
    static SdfImage FromCoverage(const std::vector<float>& coverage, int width, int height, float spread);
};

}  // namespace Engine
