// The overlay meshes' uv space and the timings taken from it.
#include <gtest/gtest.h>

#include "app/coloring/View/FrontMeshGeometry.hpp"

using namespace Engine;
using Tintora::Coloring::FrontMeshGeometry;

TEST(FrontMeshGeometryTest, BoundsMapOntoTheUnitSquareWithTheShorterSideCentred) {
    struct Case {
        Rect bounds;
        Vector2 lowerLeft;
    };
    const Case cases[] = {{{3, 7, 2, 1}, {0, 0.25f}}, {{-1, -1, 1, 2}, {0.25f, 0}}, {{0, 0, 4, 4}, {0, 0}}, {{5, 5, 0, 0}, {0, 0}}};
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
