#pragma once
// A candidate label point and its clearance from the layer's outlines.
#include <cstdio>
#include <string>

#include "engine/core/Math.hpp"

namespace Tintora::Preprocessing {

struct PointWithRadius {
    Engine::Vector2 Point;
    float Radius = 0.0f;

    std::string ToString() const {
        char text[96];
        std::snprintf(text, sizeof text, "point (%.2f, %.2f) with radius %g", Point.x, Point.y, Radius);
        return text;
    }
};

}  // namespace Tintora::Preprocessing
