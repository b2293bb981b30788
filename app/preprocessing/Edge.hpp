#pragma once
// One side of a triangle. Points closer than 1e-5 count as the same point.
#include <string>

#include "engine/core/Math.hpp"

namespace Tintora::Preprocessing {

inline bool SamePoint(Engine::Vector2 a, Engine::Vector2 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }

struct Edge {
    Engine::Vector2 V1;
    Engine::Vector2 V2;

    // The same two end points, in either direction.
    bool Equals(const Edge& o) const {
        return (SamePoint(V1, o.V1) && SamePoint(V2, o.V2)) || (SamePoint(V1, o.V2) && SamePoint(V2, o.V1));
    }
    bool SharesEndPoint(const Edge& o) const {
        return SamePoint(V1, o.V1) || SamePoint(V1, o.V2) || SamePoint(V2, o.V1) || SamePoint(V2, o.V2);
    }
};

}  // namespace Tintora::Preprocessing
