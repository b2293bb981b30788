// The placement's look-ups and searches are indexed; here they are checked against the plain
// algorithm (linear searches over every edge) on every shipped layer and on awkward ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"
#include "engine/core/Log.hpp"
#include "tests/app/preprocessing/PlacementTestSupport.hpp"

namespace fs = std::filesystem;
using namespace Engine;
using namespace Tintora::Preprocessing;

namespace {

// Calls f with the corners of each triangle, in index order, and skips a triangle with an index
// past the vertices. Writing k + 2 < size avoids a subtraction that would wrap on an empty list,
// and leaves out an incomplete last triple: 7 indices give 2 triangles.
template <class F>
void Triangles(const VectorShape& s, F&& f) {
    for (size_t k = 0; k + 2 < s.triangles.size(); k += 3) {
        if (s.triangles[k] >= s.vertices.size() || s.triangles[k + 1] >= s.vertices.size() ||
            s.triangles[k + 2] >= s.vertices.size())
            continue;
        f(s.vertices[s.triangles[k]], s.vertices[s.triangles[k + 1]], s.vertices[s.triangles[k + 2]]);
    }
}

// Chains edges into contours by searching the whole list for each next edge. The order of the
// result matters as much as its content, because ExpectSame compares contours and edges by
// position.
std::vector<Contour> PlainContours(const VectorLayer& layer) {
    std::vector<Contour> result;
    if (layer.shapes.empty()) return result;
    Edges set;
    Triangles(layer.shapes[0], [&](Vector2 a, Vector2 b, Vector2 c) {
        // The edges go in as ab, bc, ac. This order decides which edge starts a contour and which
        // is found first, so changing it changes the expected result.
        set.AddEdge({a, b});
        set.AddEdge({b, c});
        set.AddEdge({a, c});
    });
    auto& edges = set.edges;
    while (!edges.empty()) {
        Contour contour;
        contour.AddEdge(edges.front());
        edges.erase(edges.begin());
        bool closed = false;
        while (!closed) {
            bool added = false;
            // The pass does not stop at a match, so one pass can append several edges, each tested
            // against the edge that is last at that moment. After an erase the next edge slides
            // into slot i and is passed over until the next pass: with e0, e1, e2 and a match on
            // e0, e2 is tested next. A break here would give another edge order.
            for (size_t i = 0; i < edges.size(); ++i) {
                if (!edges[i].SharesEndPoint(contour.Edges.back())) continue;
                closed = contour.AddEdge(edges[i]);
                edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(i));
                added = true;
            }
            // When a whole pass finds no neighbour the chain ends open, and it is still kept as a
            // contour. Without this the loop would never end on such input.
            if (!added) break;
        }
        result.push_back(std::move(contour));
    }
    return result;
}

// Builds the candidate points triangle by triangle: the midpoint of each edge that is on no
// contour, then four points around the centroid. A triangle with two contour edges gives 1 + 4 = 5
// points. An inner edge shared by two triangles gives its midpoint twice, and nothing removes the
// repeat.
std::vector<PointWithRadius> PlainPoints(const VectorLayer& layer, const std::vector<Contour>& contours) {
    std::vector<PointWithRadius> points;
    if (layer.shapes.empty() || layer.shapes[0].triangles.size() < 3) return points;
    Triangles(layer.shapes[0], [&](Vector2 a, Vector2 b, Vector2 c) {
        if (!NewPositionsFinder::IsInContours(contours, a, b)) points.push_back({(a + b) * 0.5f, 0.0f});
        if (!NewPositionsFinder::IsInContours(contours, b, c)) points.push_back({(b + c) * 0.5f, 0.0f});
        if (!NewPositionsFinder::IsInContours(contours, a, c)) points.push_back({(a + c) * 0.5f, 0.0f});
        const Vector2 g = (a + b + c) / 3.0f;
        // These are the centroid and the points halfway from it to each corner. For corners (0,0),
        // (3,0), (0,3) they are (1,1), (0.5,0.5), (2,0.5) and (0.5,2).
        for (Vector2 q : {g, (a + g) * 0.5f, (b + g) * 0.5f, (c + g) * 0.5f}) points.push_back({q, 0.0f});
    });
    for (auto& p : points) {
        // The search for the smallest distance starts from the largest finite float, so a layer
        // without contours keeps that value as its radius.
        float r = 3.4028235e38f;
        for (const auto& c : contours) r = std::min(r, NewPositionsFinder::FindDistanceToContour(c, p.Point));
        p.Radius = r;
    }
    return points;
}

void ExpectSame(const VectorLayer& layer, const std::string& what) {
    const auto plain = PlainContours(layer);
    const auto fast = NewPositionsFinder::FindContours(layer);
    // The sizes are asserted, not just expected, because the loops below index both lists with the
    // same counter. A failure here leaves only this helper, and the caller goes on to its next
    // layer.
    ASSERT_EQ(fast.size(), plain.size()) << what;
    for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(fast[i].Edges.size(), plain[i].Edges.size()) << what << " contour " << i;
        for (size_t k = 0; k < plain[i].Edges.size(); ++k) {
            // V1 and V2 are compared separately, so an edge with its ends swapped counts as a
            // difference.
            EXPECT_EQ(fast[i].Edges[k].V1, plain[i].Edges[k].V1) << what;
            EXPECT_EQ(fast[i].Edges[k].V2, plain[i].Edges[k].V2) << what;
        }
    }
    const auto expected = PlainPoints(layer, plain);
    auto points = NewPositionsFinder::FindInnerPoints(layer, fast);
    NewPositionsFinder::SetRadiuses(fast, points);
    ASSERT_EQ(points.size(), expected.size()) << what;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].Point, expected[i].Point) << what << " point " << i;
        // The radii must be equal as floats, with no tolerance, so even a reordered calculation in
        // the indexed search can fail here.
        EXPECT_EQ(points[i].Radius, expected[i].Radius) << what << " point " << i;
    }
}

}  // namespace

TEST(PlacementReferenceTest, EveryShippedLayerPlacesAsThePlainSearchDoes) {
    LogCapture quiet;
    int layers = 0;
    for (const auto& e : fs::recursive_directory_iterator(std::string(TINTORA_SOURCE_DIR) + "/assets/content")) {
        if (e.path().extension() != ".asset") continue;
        const auto loaded = VectorAsset::LoadFile(e.path().string());
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        for (const auto& layer : loaded.asset.layers) {
            ExpectSame(layer, e.path().filename().string() + "/" + layer.name);
            ++layers;
        }
    }
    // Keeps the test from passing without having compared much, for example when the content
    // folder is nearly empty.
    EXPECT_GT(layers, 100);
}

TEST(PlacementReferenceTest, AwkwardLayersPlaceAsThePlainSearchDoes) {
    LogCapture quiet;
    using PlacementTest::Poly;
    using PlacementTest::Square;
    std::vector<std::pair<std::string, VectorLayer>> cases;
    cases.push_back({"ring", PlacementTest::Layer({Square(0, 0, 4, 4), Square(1, 1, 3, 3)})});
    cases.push_back({"two rings", PlacementTest::Layer({Square(0, 0, 9, 4), Square(1, 1, 3, 3), Square(5, 1, 8, 3)})});
    cases.push_back({"star", PlacementTest::Layer({Poly({{0, 3},
                                                         {1, 1},
                                                         {3, 1},
                                                         {1.5f, -0.5f},
                                                         {2.5f, -3},
                                                         {0, -1.2f},
                                                         {-2.5f, -3},
                                                         {-1.5f, -0.5f},
                                                         {-3, 1},
                                                         {-1, 1}})})});
    // The two triangles touch only at (1, 1), where four edges meet, so the walk has more than one
    // way to go on and must choose as the plain search does.
    cases.push_back({"bowtie", PlacementTest::Raw({{0, 0}, {1, 1}, {0, 2}, {2, 0}, {2, 2}}, {0, 1, 2, 1, 3, 4})});
    cases.push_back({"sliver", PlacementTest::Layer({Square(0, 0, 4, 0.005f)})});
    cases.push_back({"far off", PlacementTest::Layer({Square(900, 900, 901, 903)})});
    // The same triangle comes three times, the last time with its corners in another order, so
    // each of its edges is added three times.
    cases.push_back({"repeated triangle", PlacementTest::Raw({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2, 0, 1, 2, 0, 2, 1})});
    ClipperLib::Path circle;
    // The points are already in the integer units, so x runs from -3 to 3 after scaling. The loop
    // stops at 399 because k = 400 would repeat the first point.
    for (int k = 0; k < 400; ++k) {
        const double a = 6.283185307179586 * k / 400;
        circle.push_back({static_cast<ClipperLib::cInt>(30000 * std::cos(a)),
                          static_cast<ClipperLib::cInt>(20000 * std::sin(3 * a) + 25000 * std::sin(a))});
    }
    cases.push_back({"wavy", PlacementTest::Layer({circle})});
    for (const auto& [what, layer] : cases) ExpectSame(layer, what);
}
