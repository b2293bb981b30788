#pragma once

namespace Tintora::Utils {

// How an element makes room for an inset: move it, pull in one edge, or push out the other.
enum class OffsetType { None = 0, Move = 1, Compress = 2, Stretch = 3 };

}  // namespace Tintora::Utils
