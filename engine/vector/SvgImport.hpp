#pragma once
// SVG import: a picture's colourable regions as a VectorAsset, its line art as a distance field.
//
// Every filled element outside the line-art group becomes one layer, named after its id (or
// its tag and place among the drawn elements, as "path12"), whose first shape holds all of
// the element's visible area. Regions are cut so that no two overlap: whatever is painted later
// (fills and line art alike) is taken out of what lies beneath, and slivers are dropped.
// Strokes, and everything in the group whose id is `lineArtGroupId`, are line art: they are
// not kept in the asset but rendered into the distance field (see SdfImage.hpp for how it
// lines up with the regions).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/vector/SdfImage.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Engine {

struct SvgImportOptions {
    double tolerance = 0.002;     // largest distance from a curve to its polyline, world units
    double minRegionArea = 1e-4;  // pieces of a region smaller than this (square world units) are dropped
    std::string lineArtGroupId = "line";
    bool makeLineArtField = true;  // compute the distance field of the line art
    int fieldSize = 2048;          // pixels on the canvas's longer side
    float fieldSpread = 16.0f;     // pixels of distance either side of an edge
    std::string rasterFrontPath;   // when set and there is line art, the field is written there
    WriteDurability rasterFrontDurability = WriteDurability::Synced;
    // Segments one element's outline may have (lines, curves, arcs); beyond it the import fails
    // rather than run for minutes. 0: no limit.
    size_t maxPathSegments = 1000000;
};

struct SvgImportResult {
    VectorAsset asset;
    std::optional<SdfImage> lineArt;  // set when the picture has line art and the field was asked for
    bool rasterFrontWritten = false;  // the field was written to `rasterFrontPath`
    std::vector<std::string> warnings;
    std::string error;  // empty on success; the asset is then non-empty

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

SvgImportResult ImportSvg(const std::string& svgText, const SvgImportOptions& options = {});
SvgImportResult ImportSvgFile(const std::string& path, const SvgImportOptions& options = {});

}  // namespace Engine
