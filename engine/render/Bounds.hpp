#pragma once
// An axis-aligned box, as min and max corners.
#include "engine/core/Math.hpp"

namespace Engine {

struct Bounds {
    Vector3 min;
    Vector3 max;

    constexpr Vector3 center() const { return (min + max) * 0.5f; }
    constexpr Vector3 size() const { return max - min; }
    constexpr Vector3 extents() const { return (max - min) * 0.5f; }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
