#pragma once
// Small pictures for the by-numbers model: rectangles of chosen fills and areas.
#include <vector>

#include "engine/vector/VectorAsset.hpp"

namespace ByNumbersTest {

inline Engine::VectorShape Rect(float x0, float y0, float x1, float y1, Engine::Color32 fill, float depth = 0.0f) {
    Engine::VectorShape s;
    s.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.fill = fill;
    s.depth = depth;
    s.UpdateBounds();
    return s;
}

// One layer per (fill, area): unit-high rectangles side by side.
inline std::vector<Engine::VectorLayer> Layers(const std::vector<std::pair<Engine::Color32, float>>& fills) {
    std::vector<Engine::VectorLayer> layers;
    float x = 0.0f;
    for (size_t i = 0; i < fills.size(); ++i) {
        layers.push_back({"l" + std::to_string(i), {Rect(x, 0, x + fills[i].second, 1, fills[i].first)}});
        x += fills[i].second + 1.0f;
    }
    return layers;
}

constexpr Engine::Color32 kRed{255, 0, 0, 255};
constexpr Engine::Color32 kGreen{0, 255, 0, 255};
constexpr Engine::Color32 kBlue{0, 0, 255, 255};
constexpr Engine::Color32 kRedHalf{255, 0, 0, 128};

}  // namespace ByNumbersTest
