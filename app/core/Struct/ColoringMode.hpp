/*
 * Numbers the colouring modes; ColoredItem keeps the number as a plain int among its visited
 * fields, so changing a value changes what existing records mean.
 */
#pragma once

namespace Tintora::Struct {

enum class ColoringMode { None = 0, ByNumbers = 1, Free = 2 };

}  // namespace Tintora::Struct
