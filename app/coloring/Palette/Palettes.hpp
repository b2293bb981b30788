#pragma once
// The palettes asset: the pages of the four families that come from authoring, in page order,
// read from "palettes.json".
#include <string>
#include <vector>

#include "app/coloring/Palette/GradientPalette.hpp"

namespace Tintora::Struct {

struct Palettes {
    std::vector<GradientPalette> basePalettes;
    std::vector<GradientPalette> gradientPalettes;
    std::vector<GradientPalette> artPalettes;
    std::vector<GradientPalette> texturePalettes;
    // A short name per page, shown on the page's subtype cell; one per page where present.
    std::vector<std::string> baseNames, gradientNames, artNames, textureNames;

    // The file's text: {"basePalettes": [{"name": "...", "colors": ["#RRGGBB", ["#RRGGBB",
    // "#RRGGBB"], ...]}, ...], "gradientPalettes": [...], "artPalettes": [...],
    // "texturePalettes": [...]}. A plain "#RRGGBB" is a colour with both ends equal; a pair is
    // a gradient; "#RRGGBBAA" carries alpha. False, with the reason in `error`, for text that is
    // not such a file; nothing is changed then.
    bool FromJson(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    // The shipped asset; an empty set (logged) when it cannot be read.
    static Palettes LoadShipped();
};

}  // namespace Tintora::Struct
