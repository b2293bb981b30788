// The overlay meshes' uv space and the timings taken from it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "app/coloring/View/FrontMeshGeometry.hpp"

using namespace Engine;
using Tintora::Coloring::FrontMeshGeometry;

TEST(FrontMeshGeometryTest, BoundsMapOntoTheUnitSquareWithTheShorterSideCentred) {
    struct Case {
        Rect bounds;
        Vector2 lowerLeft;
    };
    const Case cases[] = {
        {{3, 7, 2, 1}, {0, 0.25f}}, {{-1, -1, 1, 2}, {0.25f, 0}}, {{0, 0, 4, 4}, {0, 0}}, {{5, 5, 0, 0}, {0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(FrontMeshGeometry::LowerLeftUvs(c.bounds), c.lowerLeft) << c.bounds.width;

    const Rect wide{3, 7, 2, 1};
    const Vector2 ll = FrontMeshGeometry::LowerLeftUvs(wide);
    EXPECT_EQ(FrontMeshGeometry::TapUv(ll, wide, {3, 7}), Vector2(0, 0.25f));
    EXPECT_EQ(FrontMeshGeometry::TapUv(ll, wide, {4, 7.5f}), Vector2(0.5f, 0.5f));
    EXPECT_EQ(FrontMeshGeometry::TapUv(ll, wide, {5, 8}), Vector2(1, 0.75f));

    // A layer without extent: any tap is at its centre, never a division by zero.
    const Rect point{5, 5, 0, 0};
    EXPECT_EQ(FrontMeshGeometry::TapUv(FrontMeshGeometry::LowerLeftUvs(point), point, {9, -3}), Vector2(0.5f, 0.5f));
}

TEST(FrontMeshGeometryTest, FillDurationAndReplayStep) {
    EXPECT_FLOAT_EQ(FrontMeshGeometry::DissolveDuration({0.5f, 0.5f}, 0.3f), 0.18f);
    EXPECT_FLOAT_EQ(FrontMeshGeometry::DissolveDuration({1.0f, 0.5f}, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(FrontMeshGeometry::DissolveDuration({0.5f, 0.75f}, 0.3f), 0.24f);
    EXPECT_FLOAT_EQ(FrontMeshGeometry::DissolveDuration({-2.0f, 0.5f}, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(FrontMeshGeometry::ReproduceStep(10), 0.1f);
    EXPECT_FLOAT_EQ(FrontMeshGeometry::ReproduceStep(100), 0.04f);
    EXPECT_FLOAT_EQ(FrontMeshGeometry::ReproduceStep(40), 0.1f);
}

namespace {

// The outline edges a fringe runs along, as shape vertex pairs (outer vertices mapped back to
// the vertex they continue), each once and ordered.
std::set<std::pair<uint32_t, uint32_t>> FringeSides(const FrontMeshGeometry::Fringe& f, uint32_t shapeVertices) {
    std::set<std::pair<uint32_t, uint32_t>> sides;
    for (size_t t = 0; t + 2 < f.triangles.size(); t += 3) {
        std::vector<uint32_t> inner;
        for (int k = 0; k < 3; ++k)
            if (f.triangles[t + k] < shapeVertices) inner.push_back(f.triangles[t + k]);
        if (inner.size() == 2) sides.insert({std::min(inner[0], inner[1]), std::max(inner[0], inner[1])});
    }
    return sides;
}

}  // namespace

TEST(FrontMeshGeometryTest, TheFringeRunsAlongTheOutlineOutwardsWhateverTheWindingOrRepeatedPoints) {
    struct Case {
        const char* name;
        std::vector<Vector2> vertices;
        std::vector<uint32_t> triangles;
    };
    // A 2 x 2 square, as the tessellator gives it and wound the other way, and with each
    // triangle's own copies of the shared corners.
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Case cases[] = {
        {"counter-clockwise", square, {0, 1, 2, 0, 2, 3}},
        {"clockwise", square, {0, 2, 1, 0, 3, 2}},
        {"repeated points", {{0, 0}, {2, 0}, {2, 2}, {0, 0}, {2, 2}, {0, 2}}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        const auto n = static_cast<uint32_t>(c.vertices.size());
        const FrontMeshGeometry::Fringe f = FrontMeshGeometry::OutlineFringe(c.vertices, c.triangles);
        ASSERT_EQ(f.sources.size(), 4u) << c.name;  // one outer point a corner
        ASSERT_EQ(f.directions.size(), 4u) << c.name;
        EXPECT_EQ(f.triangles.size(), 4u * 6u) << c.name;  // two triangles an outline edge
        for (uint32_t i : f.triangles) EXPECT_LT(i, n + 4) << c.name;
        // The diagonal inside the square is no outline edge.
        const auto sides = FringeSides(f, n);
        EXPECT_EQ(sides.size(), 4u) << c.name;
        for (const auto& [a, b] : sides) {
            const Vector2 mid = (c.vertices[a] + c.vertices[b]) * 0.5f;
            EXPECT_TRUE(mid.x == 0 || mid.x == 2 || mid.y == 0 || mid.y == 2) << c.name << ": " << a << "-" << b;
        }
        for (size_t k = 0; k < 4; ++k) {
            // A corner moves out diagonally, far enough to keep the strip's width on both sides.
            const Vector2 p = c.vertices[f.sources[k]], d = f.directions[k];
            const Vector2 outward{p.x == 0 ? -1.0f : 1.0f, p.y == 0 ? -1.0f : 1.0f};
            EXPECT_NEAR(d.x, outward.x, 1e-5f) << c.name << " corner " << k;
            EXPECT_NEAR(d.y, outward.y, 1e-5f) << c.name << " corner " << k;
        }
    }
}

TEST(FrontMeshGeometryTest, AFringeOnAStraightOutlineKeepsItsWidthAndASharpSpikeIsBounded) {
    // A thin sliver: along its long sides the points move out square to them, at the sharp
    // tips no further than twice the width.
    const std::vector<Vector2> vertices{{0, 0}, {5, 0}, {10, 0}, {10, 0.1f}};
    const std::vector<uint32_t> triangles{0, 1, 3, 1, 2, 3};
    const FrontMeshGeometry::Fringe f = FrontMeshGeometry::OutlineFringe(vertices, triangles);
    ASSERT_EQ(f.sources.size(), 4u);
    for (size_t k = 0; k < f.sources.size(); ++k) {
        const Vector2 d = f.directions[k];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_GE(length, 1.0f - 1e-5f) << k;
        EXPECT_LE(length, 2.0f + 1e-5f) << k;
        if (f.sources[k] == 1) {  // the middle of the bottom side
            EXPECT_NEAR(d.x, 0.0f, 1e-5f);
            EXPECT_NEAR(d.y, -1.0f, 1e-5f);
        }
    }
    // Nothing to run along: no triangles, or only ones without area.
    EXPECT_TRUE(FrontMeshGeometry::OutlineFringe(vertices, {}).triangles.empty());
    EXPECT_TRUE(FrontMeshGeometry::OutlineFringe({{1, 1}, {1, 1}, {1, 1}}, {0, 1, 2}).triangles.empty());
    // Indices past the vertices are skipped, not read.
    EXPECT_TRUE(FrontMeshGeometry::OutlineFringe(vertices, {0, 1, 9}).triangles.empty());
}
