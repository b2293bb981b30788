#pragma once
#include "app/coloring/Tools/ToolsColorPalette.hpp"

namespace Tintora::Coloring {

// The colour wheel's button.
class ColorSelector : public ToolsColorPalette {
    ENGINE_COMPONENT(ColorSelector)
};

}  // namespace Tintora::Coloring
