#pragma once
// The palette families. FreeModePalette::PaletteType names the same values.
namespace Tintora::Coloring {

enum class PaletteType { None = 0, Base = 1, Gradient = 2, Art = 3, Tetxture = 4, MyColors = 5 };

}  // namespace Tintora::Coloring
