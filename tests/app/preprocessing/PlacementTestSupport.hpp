/*
 * Builds one-shape layers for the placement tests in two ways. Float outlines are scaled to
 * Clipper's integer units and tessellated with the same scale, while raw vertices and indices go
 * into the shape as given, for input that has to keep an exact triangle list.
 */
#pragma once
// Layers made as the importer makes them: polygons (with holes) through the real tessellator.
#include <gtest/gtest.h>

#include <vector>

#include "engine/vector/Tessellator.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace PlacementTest {

constexpr double kUnits = 10000.0;

// The cast cuts towards zero and does not round: 0.005f is slightly below 0.005, so it becomes 49
// units and not 50.
inline ClipperLib::Path Poly(const std::vector<Engine::Vector2>& points) {
    ClipperLib::Path p;
    for (auto v : points)
        p.push_back({static_cast<ClipperLib::cInt>(v.x * kUnits), static_cast<ClipperLib::cInt>(v.y * kUnits)});
    return p;
}

inline ClipperLib::Path Square(float x0, float y0, float x1, float y1) {
    return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// With the even-odd rule a path inside another one cuts a hole.
inline Engine::VectorLayer Layer(const ClipperLib::Paths& paths, Engine::Color32 fill = {255, 0, 0, 255}) {
    Engine::Triangulation t = Engine::Tessellator::Tessellate(paths, kUnits, Engine::Tessellator::Winding::EvenOdd);
    EXPECT_TRUE(t.error.empty()) << t.error;
    Engine::VectorShape s;
    s.vertices = std::move(t.vertices);
    s.triangles = std::move(t.triangles);
    s.fill = fill;
    s.UpdateBounds();
    return {"layer", {s}};
}

inline Engine::VectorLayer Raw(std::vector<Engine::Vector2> vertices, std::vector<uint32_t> triangles) {
    Engine::VectorShape s;
    s.vertices = std::move(vertices);
    s.triangles = std::move(triangles);
    s.UpdateBounds();
    return {"raw", {s}};
}

}  // namespace PlacementTest
