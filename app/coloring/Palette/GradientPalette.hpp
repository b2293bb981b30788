#pragma once
// One palette page: its colours in order.
#include <vector>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "app/coloring/Palette/PaletteType.hpp"

namespace Tintora::Struct {

struct GradientPalette {
    static constexpr int DefaultColorCount = 17;

    Coloring::PaletteType type = Coloring::PaletteType::None;
    std::vector<Coloring::GradientColor> colors = std::vector<Coloring::GradientColor>(DefaultColorCount);
};

}  // namespace Tintora::Struct
