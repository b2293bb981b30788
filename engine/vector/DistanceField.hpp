#pragma once
// Rasterises clean polygons with exact area coverage and turns the coverage into a signed
// distance field (exact Euclidean distance transform, linear time). The field is made in bands
// of rows on all cores, and never holds the coverage of the whole image.
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/vector/SdfImage.hpp"

namespace Engine {

class DistanceField {
public:
    // `polygons` in integer units of 1 / `unitsPerWorld` world units, wound the same way (as
    // Clipper's results are) and not overlapping one another: their coverage adds up. The image
    // is centred on the origin with `pixelsPerUnit` pixels per world unit, y up in the world, top
    // row first.
    static std::vector<float> Coverage(const ClipperLib::Paths& polygons, double unitsPerWorld, int width, int height,
                                       double pixelsPerUnit);
    // Coverage 0..1 per pixel (ink = 1) to the encoded field.
    static SdfImage FromCoverage(const std::vector<float>& coverage, int width, int height, float spread);
    // The two at once: FromCoverage(Coverage(...)) in a fraction of the time and memory.
    static SdfImage Field(const ClipperLib::Paths& polygons, double unitsPerWorld, int width, int height,
                          double pixelsPerUnit, float spread);
};

}  // namespace Engine
