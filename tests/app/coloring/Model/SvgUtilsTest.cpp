// Which layer a tap finds: shapes by bounds and triangles, then outline points within the offset.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/coloring/Model/SvgUtils.hpp"

using namespace Engine;
using Tintora::Utils::SvgUtils;

namespace {

// Counter-clockwise, as the importer makes them; the diagonal runs from (x0, y0) to (x1, y1).
VectorShape Box(float x0, float y0, float x1, float y1, float depth = 0.0f) {
    VectorShape s;
    s.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Both triangles use the edge between vertices 0 and 2, which gives the tests a diagonal that
    // belongs to two triangles.
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.depth = depth;
    // Must follow the vertices: the hit tests look at the bounds first, and stale ones would hide
    // the shape.
    s.UpdateBounds();
    return s;
}

// Layer 0 and 1 overlap in [1, 2]^2; layer 2 stands apart; layer 3 has no shapes.
std::vector<VectorLayer> Picture() {
    return {{"a", {Box(0, 0, 2, 2)}}, {"b", {Box(1, 1, 3, 3)}}, {"c", {Box(5, 0, 6, 1)}}, {"empty", {}}};
}

}  // namespace

// Runs each point through two searches. GetUncoloredLayerAtPoint returns the lowest matching index
// and, if no shape holds the point, looks for a vertex closer than the offset.
// GetHighestLayerAtPoint returns the highest index and has no such second step, so points just
// outside give -1 there.
TEST(SvgUtilsTest, HitTestEdgeCases) {
    const auto layers = Picture();
    struct Case {
        const char* what;
        Vector2 p;
        float offset;
        int expected;
        int highest;
    };
    // Bounds include their minimum and exclude their maximum: x = 0 hits layer 0, while x = 6
    // misses layer 2 although it lies on a triangle edge. The point (6.05, 1.05) is about 0.071
    // from the corner (6, 1), so offset 0.11 reaches it and offset 0 does not. The offset
    // comparison is strict, as the vertex exactly 0.5 away shows.
    const Case cases[] = {
        {"inside one layer", {0.5f, 1.5f}, 0.0f, 0, 0},
        {"overlap: lowest index wins", {1.5f, 1.5f}, 0.0f, 0, 1},
        {"on the shared diagonal of two triangles", {0.5f, 0.5f}, 0.0f, 0, 0},
        {"on an outer triangle edge at the bounds' minimum", {0.0f, 0.5f}, 0.0f, 0, 0},
        {"on the bounds' maximum x edge", {6.0f, 0.5f}, 0.0f, -1, -1},
        {"on the bounds' maximum y edge", {5.5f, 1.0f}, 0.0f, -1, -1},
        {"just outside, offset 0", {6.05f, 1.05f}, 0.0f, -1, -1},
        {"just outside, offset 0.11 reaches a corner", {6.05f, 1.05f}, 0.11f, 2, -1},
        {"outside, corner 0.2 away", {6.2f, 1.0f}, 0.11f, -1, -1},
        {"a vertex exactly at the offset is not below it", {6.5f, 1.0f}, 0.5f, -1, -1},
        {"near a corner of the upper layer only", {3.05f, 3.05f}, 0.11f, 1, -1},
        {"far from everything", {-4.0f, -4.0f}, 0.11f, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, c.p, c.offset), c.expected) << c.what;
        EXPECT_EQ(SvgUtils::GetHighestLayerAtPoint(layers, c.p), c.highest) << c.what;
    }
    // A picture without layers gives the same -1 as a miss.
    EXPECT_EQ(SvgUtils::GetUncoloredLayerAtPoint({}, {0.5f, 0.5f}, 0.11f), -1);
}

TEST(SvgUtilsTest, PointInTriangleCountsEdgesForEitherWindingAndPointTriangles) {
    // The long side runs along x + y = 2, so (1, 1) lies on it and counts as inside, while (1.5,
    // 1.5) is beyond it.
    const Vector2 a{0, 0}, b{2, 0}, c{0, 2};
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{0.5f, 0.5f}, true},  {{1, 0}, true},         {{1, 1}, true}, {{0, 0}, true},
                          {{1.5f, 1.5f}, false}, {{-0.1f, 0.5f}, false}, {{3, 0}, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(SvgUtils::PointInTriangle(k.p, a, b, c), k.inside) << k.p.x << "," << k.p.y << " ccw";
        // Swapping b and c reverses the winding and must not change the answer.
        EXPECT_EQ(SvgUtils::PointInTriangle(k.p, a, c, b), k.inside) << k.p.x << "," << k.p.y << " cw";
    }
    // When all corners coincide, the edge signs are zero for any point, so signs alone would
    // accept the whole plane. The checks below demand that only points practically on the corner
    // are accepted: 5e-6 away along a tiny segment passes, 0.001 away from a single point does
    // not.
    const Vector2 q{1, 1};
    EXPECT_TRUE(SvgUtils::PointInTriangle({1, 1}, q, q, q));
    EXPECT_TRUE(SvgUtils::PointInTriangle({1 + 5e-6f, 1}, q, {1 + 5e-6f, 1}, q));
    EXPECT_FALSE(SvgUtils::PointInTriangle({1.001f, 1}, q, q, q));
    // The value is twice the signed area of the triangle (0.5, 0.5), b, c: 1.5 * 1.5 - 0.5 * 0.5 =
    // 2, positive for this counter-clockwise order.
    EXPECT_FLOAT_EQ(SvgUtils::Sign({0.5f, 0.5f}, b, c), 2.0f);
}

TEST(SvgUtilsTest, LayerTestsAndCounts) {
    auto layers = Picture();
    // Every shape of a layer must hold the point.
    VectorLayer two{"two", {Box(0, 0, 2, 2), Box(1, 0, 3, 2)}};
    EXPECT_TRUE(SvgUtils::IsPointAtLayer(two.name, two.shapes, {1.5f, 1.0f}));
    EXPECT_FALSE(SvgUtils::IsPointAtLayer(two.name, two.shapes, {0.5f, 1.0f}));
    // With no shapes there is nothing to fail, so the answer is true for a point anywhere. The
    // layer searches must not take this as a hit: the far point in the edge cases gives -1
    // although the picture has an empty layer.
    EXPECT_TRUE(SvgUtils::IsPointAtLayer("empty", {}, {100, 100}));

    layers[1].shapes[0].fill = Color32(10, 20, 30, 40);
    // The result has one entry per layer, in layer order. A layer without shapes still gets an
    // entry, opaque white, so indices stay aligned.
    const auto colors = SvgUtils::GetColors32(layers);
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[1], Color32(10, 20, 30, 40));
    EXPECT_EQ(colors[3], Color32(255, 255, 255, 255));

    // Depth 4000 drops a layer from the count and 3999 does not. Outside free-only mode layers 0,
    // 1 and 3 remain, which makes 3; in free-only mode depth is ignored and all 4 count.
    layers[2].shapes[0].depth = 4000.0f;
    layers[3].shapes.push_back(Box(7, 7, 8, 8, 3999.0f));
    // The flag is static and shared with other tests, so it is put back at the end. The checks in
    // between are EXPECTs, which do not return early and skip that.
    const bool saved = SvgUtils::useOnlyFreeMode;
    SvgUtils::useOnlyFreeMode = false;
    EXPECT_EQ(SvgUtils::GetActiveLayersCount(layers), 3);
    SvgUtils::useOnlyFreeMode = true;
    EXPECT_EQ(SvgUtils::GetActiveLayersCount(layers), 4);
    SvgUtils::useOnlyFreeMode = saved;
}

TEST(SvgUtilsTest, WeightCentreAndLabelPointOfTheFirstShape) {
    // A 2x2 box and a 2x1 box in one shape: area 6, centre pulled towards the bigger box.
    VectorShape s = Box(0, 0, 2, 2);
    s.vertices.insert(s.vertices.end(), {{4, 0}, {6, 0}, {6, 1}, {4, 1}});
    // The second box's vertices were appended at positions 4 to 7, so its indices start at 4.
    s.triangles.insert(s.triangles.end(), {4, 5, 6, 4, 6, 7});
    // The large second shape would dominate both results if it were counted; the expected area of
    // 6 shows that only the first shape is used.
    const std::vector<VectorShape> shapes{s, Box(100, 100, 200, 200)};
    EXPECT_FLOAT_EQ(SvgUtils::GetLayerWeight("l", shapes), 6.0f);
    const Vector2 centre = SvgUtils::GetLayerCenterMass("l", shapes);
    EXPECT_NEAR(centre.x, (4 * 1 + 2 * 5) / 6.0f, 1e-5f);
    EXPECT_NEAR(centre.y, (4 * 1 + 2 * 0.5f) / 6.0f, 1e-5f);

    VectorShape line = Box(0, 0, 1, 1);
    // Two indices make no complete triangle, so the area is 0 and there is no centre to divide
    // out.
    line.triangles.resize(2);
    EXPECT_EQ(SvgUtils::GetLayerWeight("l", {line}), 0.0f);
    EXPECT_EQ(SvgUtils::GetLayerCenterMass("l", {}), Vector2());

    // In a square with corner vertices only, the diagonal's midpoint is farthest from them.
    Vector2 point{9, 9};
    // Point and scale start with values that no correct answer has, so a call that leaves them
    // unwritten is noticed.
    float scale = -1;
    // The midpoint (1, 1) is sqrt(2) from all four corners, farther than the midpoints of the
    // sides, which are 1 away. The expected scale of 2 equals that distance squared.
    SvgUtils::GetLayerNumberPosition("l", {Box(0, 0, 2, 2)}, point, scale);
    EXPECT_EQ(point, Vector2(1, 1));
    EXPECT_FLOAT_EQ(scale, 2.0f);
    // The clearance starts at 10, so a big shape's label scale stays there.
    SvgUtils::GetLayerNumberPosition("l", {Box(0, 0, 100, 100)}, point, scale);
    EXPECT_FLOAT_EQ(scale, 10.0f);
    // Both outputs still hold the big square's results here, so the zeros below prove that a shape
    // without triangles resets them.
    SvgUtils::GetLayerNumberPosition("l", {line}, point, scale);
    EXPECT_EQ(point, Vector2());
    EXPECT_EQ(scale, 0.0f);
    EXPECT_EQ(SvgUtils::GetLayerNumberPosition("l", {Box(0, 0, 2, 2)}), Vector2());
}

TEST(SvgUtilsTest, SkippingByBoundsFindsWhatAFullSearchFinds) {
    // Small diamonds on a grid with gaps between them; every point of a fine grid must find the
    // layer a search without any skipping finds.
    std::vector<VectorLayer> layers;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const float cx = static_cast<float>(i) * 0.5f, cy = static_cast<float>(j) * 0.5f;
            VectorShape s;
            // The tips reach 0.2 from a centre and centres are 0.5 apart, which leaves gaps of 0.1
            // between neighbouring tips, less than the 0.11 offset used below.
            s.vertices = {{cx, cy - 0.2f}, {cx + 0.2f, cy}, {cx, cy + 0.2f}, {cx - 0.2f, cy}};
            s.triangles = {0, 1, 2, 0, 2, 3};
            s.UpdateBounds();
            layers.push_back({std::to_string(layers.size()), {s}});
        }
    // The reference answer in two complete passes: triangles of all layers first, vertices
    // afterwards. The order matters. The point (0, 0.305) lies inside layer 1 but is also only
    // 0.105 from the tip of layer 0 at (0, 0.2); the right answer is 1, which a single mixed pass
    // would miss.
    auto fullSearch = [&](Vector2 p, float offset) {
        for (size_t i = 0; i < layers.size(); ++i) {
            const VectorShape& s = layers[i].shapes[0];
            for (size_t k = 0; k < 6; k += 3)
                if (s.bounds.Contains(p) &&
                    SvgUtils::PointInTriangle(p, s.vertices[s.triangles[k]], s.vertices[s.triangles[k + 1]],
                                              s.vertices[s.triangles[k + 2]]))
                    return static_cast<int>(i);
        }
        for (size_t i = 0; i < layers.size(); ++i)
            for (const Vector2& v : layers[i].shapes[0].vertices)
                if (Vector2::Distance(v, p) < offset) return static_cast<int>(i);
        return -1;
    };
    int found = 0, missed = 0;
    // The samples run from about -0.2 to 4.92 on both axes, so they cover the whole grid and a
    // strip beyond it. The step does not divide the 0.5 spacing, so diamonds are sampled at
    // varying places.
    for (int x = -5; x < 125; ++x)
        for (int y = -5; y < 125; ++y) {
            const Vector2 p{static_cast<float>(x) * 0.0397f, static_cast<float>(y) * 0.0397f};
            const int expected = fullSearch(p, 0.11f);
            ASSERT_EQ(SvgUtils::GetUncoloredLayerAtPoint(layers, p, 0.11f), expected) << p.x << "," << p.y;
            (expected >= 0 ? found : missed)++;
        }
    // Both outcomes must be frequent among the 16900 points, or the comparison could pass without
    // testing one of them.
    EXPECT_GT(found, 500);
    EXPECT_GT(missed, 500);
}

TEST(SvgUtilsTest, PointOnAnInnerEdgeLiesInOneOfItsTriangles) {
    // The tessellator fans triangles; the float midpoint of an edge two of them share must not
    // fall through the crack between them. A shipped picture where it did.
    const auto loaded =
        VectorAsset::LoadFile(std::string(TINTORA_SOURCE_DIR) + "/assets/content/5/firetruck_color.asset");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    int tried = 0;
    for (const VectorLayer& layer : loaded.asset.layers)
        for (const VectorShape& shape : layer.shapes) {
            const auto& v = shape.vertices;
            const auto& t = shape.triangles;
            std::map<std::pair<uint32_t, uint32_t>, int> sides;
            for (size_t k = 0; k + 2 < t.size(); k += 3)
                for (int e = 0; e < 3; ++e) {
                    // The remainder closes the triangle: for e = 2 the side runs from corner 2
                    // back to corner 0.
                    const uint32_t i = t[k + e], j = t[k + (e + 1) % 3];
                    // Neighbouring triangles may name a shared side in opposite directions.
                    // Ordering the pair makes 3-7 and 7-3 one key, so an inner side reaches a
                    // count of 2.
                    ++sides[{std::min(i, j), std::max(i, j)}];
                }
            for (const auto& [side, count] : sides) {
                if (count < 2) continue;  // the outline
                const Vector2 mid = (v[side.first] + v[side.second]) * 0.5f;
                ++tried;
                EXPECT_TRUE(SvgUtils::InsideShape(shape, mid)) << layer.name << " at " << mid.x << ", " << mid.y;
            }
        }
    // Guards against an asset in which the loops find few or no shared sides and the test passes
    // without checking much.
    EXPECT_GT(tried, 100);
}
