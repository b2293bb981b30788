#pragma once

namespace Tintora::Coloring {

// The free-mode tools; nothing branches on it.
enum class ColoringFreeModeTools { FloodFill, Pipette };

}  // namespace Tintora::Coloring
