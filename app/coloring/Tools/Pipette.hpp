#pragma once
#include "app/coloring/Tools/ToolsColorPalette.hpp"

namespace Tintora::Coloring {

// The eyedropper's button.
class Pipette : public ToolsColorPalette {
    ENGINE_COMPONENT(Pipette)
};

}  // namespace Tintora::Coloring
