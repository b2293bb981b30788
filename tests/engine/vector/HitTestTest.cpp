// The point tests the colouring screen's taps stand on: edges, windings, broken indices.
#include <gtest/gtest.h>

#include <vector>

#include "engine/vector/VectorHitTest.hpp"

using namespace Engine;

namespace {

// UpdateBounds is needed because ShapeContains also goes by the bounds, not by the triangles
// alone.
VectorShape Triangle(Vector2 a, Vector2 b, Vector2 c) {
    VectorShape s;
    s.vertices = {a, b, c};
    s.triangles = {0, 1, 2};
    s.UpdateBounds();
    return s;
}

}  // namespace

TEST(VectorHitTest, EdgesAreInsideForEitherWindingAndAPointTriangleOnlyAtItsPoint) {
    const Vector2 a{0, 0}, b{2, 0}, c{0, 2};
    struct Case {
        const char* what;
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {"inside", {0.5f, 0.5f}, true},      {"on the hypotenuse", {1.0f, 1.0f}, true},
        {"on a corner", {0.0f, 0.0f}, true}, {"just past the hypotenuse", {1.01f, 1.0f}, false},
        {"outside", {-0.1f, 0.5f}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(VectorHitTest::TriangleContains(k.p, a, b, c), k.inside) << k.what << ", counter-clockwise";
        // Swapping b and c reverses the winding without moving the triangle, so the answers must
        // not change.
        EXPECT_EQ(VectorHitTest::TriangleContains(k.p, a, c, b), k.inside) << k.what << ", clockwise";
    }
    const Vector2 dot{1, 1};
    EXPECT_TRUE(VectorHitTest::TriangleContains(dot, dot, dot, dot));
    // With three equal corners every edge product is zero for any point, so a test of signs alone
    // would accept the whole plane.
    EXPECT_FALSE(VectorHitTest::TriangleContains({1.001f, 1.0f}, dot, dot, dot));
}

TEST(VectorHitTest, ShapesSkipTrianglesWithIndicesPastTheirVerticesAndExcludeTheBoundsMaximum) {
    VectorShape broken = Triangle({0, 0}, {2, 0}, {0, 2});
    broken.triangles = {0, 1, 7, 0, 1, 2, 5};  // a bad triangle, a good one, a stray index
    EXPECT_TRUE(VectorHitTest::ShapeContains(broken, {0.5f, 0.5f}));

    VectorShape onlyBad = broken;
    // Index 3 equals the vertex count, the first value out of range. The point is within the
    // bounds, so the refusal comes from the triangle.
    onlyBad.triangles = {0, 1, 3};
    EXPECT_FALSE(VectorHitTest::ShapeContains(onlyBad, {0.5f, 0.5f}));

    // (2, 0) is a corner of the triangle but on the bounds' maximum x edge.
    EXPECT_FALSE(VectorHitTest::ShapeContains(broken, {2.0f, 0.0f}));
}

TEST(VectorHitTest, LayersAreFoundFromEitherEndAndVerticesOnlyStrictlyWithinTheDistance) {
    // Results are positions in this list. The layer without shapes is passed over but still
    // counts, so "high" is 2.
    const std::vector<VectorLayer> layers = {
        {"low", {Triangle({0, 0}, {4, 0}, {0, 4})}},
        {"none", {}},
        {"high", {Triangle({10, 10}, {11, 10}, {10, 11}), Triangle({0, 0}, {2, 0}, {0, 2})}},
    };
    EXPECT_EQ(VectorHitTest::LowestLayerAt(layers, {0.5f, 0.5f}), 0);
    EXPECT_EQ(VectorHitTest::HighestLayerAt(layers, {0.5f, 0.5f}), 2) << "the layer's second shape";
    EXPECT_EQ(VectorHitTest::LowestLayerAt(layers, {20.0f, 20.0f}), -1);
    EXPECT_EQ(VectorHitTest::HighestLayerAt({}, {0.5f, 0.5f}), -1);

    EXPECT_EQ(VectorHitTest::LowestLayerNear(layers, {9.9f, 10.0f}, 0.11f), 2);
    EXPECT_EQ(VectorHitTest::LowestLayerNear(layers, {-0.05f, 0.0f}, 0.11f), 0);
    // Vertex (2, 0) is only 0.05 away but belongs to the second shape of "high". The near search
    // looks at each layer's first shape alone.
    EXPECT_EQ(VectorHitTest::LowestLayerNear(layers, {2.05f, 0.0f}, 0.11f), -1) << "a vertex of a second shape";

    const VectorShape& far = layers[2].shapes[0];
    EXPECT_TRUE(VectorHitTest::HasVertexWithin(far, {9.9f, 10.0f}, 0.11f));
    // 9.5, 10 and 0.5 are exact in binary, so this really tests the strict comparison and not
    // rounding.
    EXPECT_FALSE(VectorHitTest::HasVertexWithin(far, {9.5f, 10.0f}, 0.5f)) << "exactly at the distance";
}
