#pragma once
// A picture's palette order and dark-number flags: entry k of `colors` is palette entry k.
// Its JSON text is the picture's palette-info file.
#include <vector>

#include "app/coloring/Model/ByNumbers/ColorInfo.hpp"

namespace Tintora::Coloring {

struct ByNumbersPaletteColors {
    std::vector<ColorInfo> colors;

    ByNumbersPaletteColors() = default;
    // Entries in first-appearance order, all light.
    explicit ByNumbersPaletteColors(int colorsCount) {
        for (int i = 0; i < colorsCount; ++i) colors.emplace_back(i);
    }
    bool operator==(const ByNumbersPaletteColors&) const = default;

    template <class V>
    void Visit(V& v) {
        v("colors", colors);
    }
};

}  // namespace Tintora::Coloring
