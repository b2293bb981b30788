// Where a layer's number goes and how large it may be.
#include <gtest/gtest.h>

#include <cmath>

#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/NewPositionsFinder.hpp"
#include "engine/core/Log.hpp"
#include "tests/app/preprocessing/PlacementTestSupport.hpp"

using namespace Engine;
using namespace PlacementTest;
using Tintora::Coloring::NData;
using Tintora::Preprocessing::NewPositionsFinder;
using Tintora::Preprocessing::PointWithRadius;
using Tintora::Utils::SvgUtils;

// The scale is a multiple of the radius that shrinks as the radius grows: 1.8 times at 0.01, about
// 1.63 at 0.05 and 1.5 from 0.1 to 0.2. It is held between 0.005 and 0.35. Radius 0.002 would give
// 0.0036, so it is raised to the minimum with a warning, while 0.0031 gives 0.00558 and stays
// silent.
TEST(NewPositionsFinderTest, LabelSizeFollowsTheClearance) {
    struct Case {
        float radius;
        float scale;
        bool warned;
    };
    const Case cases[] = {
        {0.2f, 0.3f, false},    {0.05f, 0.0816667f, false}, {0.002f, 0.005f, true},
        {1.0f, 0.35f, false},   {0.1f, 0.15f, false},       {0.15f, 0.225f, false},
        {0.01f, 0.018f, false}, {0.0f, 0.005f, true},       {0.0031f, 0.00558f, false},
    };
    for (const Case& k : cases) {
        // A new capture for each case, so that a warning from an earlier radius cannot satisfy a
        // later one.
        LogCapture log;
        const NData d = NewPositionsFinder::ConvertPointWithRadiusToNdata({{1, 2}, k.radius}, 4);
        EXPECT_NEAR(d.scale, k.scale, 1e-5) << "radius " << k.radius;
        EXPECT_EQ(d.position, Vector2(1, 2));
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Very small area 4"), k.warned) << "radius " << k.radius;
    }
    LogCapture log;
    // With index -1 there is no layer to name, so the warning gives the point instead.
    NewPositionsFinder::ConvertPointWithRadiusToNdata({{1.5f, -2}, 0.001f}, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Very small area at (1.50, -2.00)"));
}

// The centroid (1, 1) is about 0.71 from the slanted side, its nearest. The midpoints (0.5, 0.5),
// (2, 0.5) and (0.5, 2) have clearances of 0.5, 0.35 and 0.35, so the centroid wins.
TEST(NewPositionsFinderTest, SingleTriangleTakesItsCentroid) {
    const VectorLayer layer = Raw({{0, 0}, {3, 0}, {0, 3}}, {0, 1, 2});
    const auto contours = NewPositionsFinder::FindContours(layer);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].Edges.size(), 3u);
    const auto points = NewPositionsFinder::FindInnerPoints(layer, contours);
    ASSERT_EQ(points.size(), 4u);  // centroid and the three corner–centroid midpoints
    const NData d = NewPositionsFinder::FindLayerCenterStraight(layer, 0);
    EXPECT_NEAR(d.position.x, 1.0f, 1e-6);
    EXPECT_NEAR(d.position.y, 1.0f, 1e-6);
}

// The best point lies on the diagonal shared by the two triangles. Their own centroids, such as
// (0.267, 0.133), are closer to a side, so centroids alone would not find it. The scale is 1.5 *
// 0.2 = 0.3.
TEST(NewPositionsFinderTest, SquareTakesItsCentreWithHalfTheSideAsClearance) {
    const VectorLayer layer = Raw({{0, 0}, {0.4f, 0}, {0.4f, 0.4f}, {0, 0.4f}}, {0, 1, 2, 0, 2, 3});
    const auto contours = NewPositionsFinder::FindContours(layer);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].Edges.size(), 4u);  // the diagonal cancels out
    auto points = NewPositionsFinder::FindInnerPoints(layer, contours);
    // Has to run before FindMaxRadius, which compares the Radius values filled in here from the
    // contours.
    NewPositionsFinder::SetRadiuses(contours, points);
    const PointWithRadius best = NewPositionsFinder::FindMaxRadius(points);
    EXPECT_NEAR(best.Point.x, 0.2f, 1e-6);
    EXPECT_NEAR(best.Point.y, 0.2f, 1e-6);
    EXPECT_NEAR(best.Radius, 0.2f, 1e-6);
    EXPECT_NEAR(NewPositionsFinder::FindLayerCenterStraight(layer, 0).scale, 0.3f, 1e-5);
    EXPECT_EQ(best.ToString(), "point (0.20, 0.20) with radius 0.2");
}

// Each band is 1 wide, so a point midway between its sides has clearance 0.5. The middle of the
// ring, (2, 2), falls in the hole, which is why being inside the shape is tested apart from the
// distance. The lower bound is loose, 0.3 * 0.5 = 0.15, because the finder compares a limited set
// of candidates and does not solve for the best point.
TEST(NewPositionsFinderTest, RingAndUShapeGetAPointInsideTheirBand) {
    struct Case {
        const char* what;
        ClipperLib::Paths paths;
        float clearance;  // the best a point of the band can have
    };
    const Case cases[] = {
        {"ring", {Square(0, 0, 4, 4), Square(1, 1, 3, 3)}, 0.5f},
        {"U", {Poly({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}})}, 0.5f},
        {"L", {Poly({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}})}, 0.5f},
    };
    for (const Case& k : cases) {
        const VectorLayer layer = Layer(k.paths);
        const auto contours = NewPositionsFinder::FindContours(layer);
        const NData d = NewPositionsFinder::FindLayerCenterStraight(layer, 0);
        EXPECT_TRUE(SvgUtils::InsideShape(layer.shapes[0], d.position))
            << k.what << " at " << d.position.x << "," << d.position.y;
        // Starts near the largest float so the first contour replaces it. The minimum runs over
        // the hole's contour as well as the outer one, as the label must clear both.
        float clearance = 3.4e38f;
        for (const auto& c : contours)
            clearance = std::min(clearance, NewPositionsFinder::FindDistanceToContour(c, d.position));
        EXPECT_GT(clearance, 0.3f * k.clearance) << k.what;
        EXPECT_LE(clearance, k.clearance + 1e-4f) << k.what;
    }
    EXPECT_EQ(NewPositionsFinder::FindContours(Layer({Square(0, 0, 4, 4), Square(1, 1, 3, 3)})).size(), 2u);
}

// Beside an edge the distance is the perpendicular one; past an end it is measured to that end, so
// (-3, 4) is 5 from (0, 0). The nearly vertical edge has a slope of 2e30, whose square overflows a
// float, so a formula built on the slope would break there.
TEST(NewPositionsFinderTest, DistanceToAnEdgeByItsKind) {
    struct Case {
        const char* what;
        Vector2 a, b, p;
        float expected;
    };
    const Case cases[] = {
        {"vertical, beside", {0, 0}, {0, 2}, {1, 1}, 1.0f},
        {"vertical, past the end", {0, 0}, {0, 2}, {0, 5}, 3.0f},
        {"horizontal, beside", {0, 0}, {2, 0}, {1, -0.5f}, 0.5f},
        {"horizontal, past the end", {0, 0}, {2, 0}, {-3, 4}, 5.0f},
        {"slanted, beside", {0, 0}, {2, 2}, {0, 2}, std::sqrt(2.0f)},
        {"slanted, past the end", {0, 0}, {1, 1}, {3, 3}, std::sqrt(8.0f)},
        {"nearly vertical", {0, 0}, {1e-30f, 2}, {1, 1}, 1.0f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(NewPositionsFinder::DistanceToEdge({k.a, k.b}, k.p), k.expected, 1e-5) << k.what;
}

// A tie keeps the first candidate, so the result depends on list order and stays repeatable. When
// no radius is above zero the first point is still returned; only an empty list throws.
TEST(NewPositionsFinderTest, EqualRadiiKeepTheEarlierCandidate) {
    std::vector<PointWithRadius> points{{{0, 0}, 0.0f}, {{1, 0}, 2.0f}, {{2, 0}, 2.0f}, {{3, 0}, 1.0f}};
    EXPECT_EQ(NewPositionsFinder::FindMaxRadius(points).Point, Vector2(1, 0));
    std::vector<PointWithRadius> none{{{5, 5}, 0.0f}, {{6, 6}, 0.0f}};
    EXPECT_EQ(NewPositionsFinder::FindMaxRadius(none).Point, Vector2(5, 5));
    EXPECT_THROW(NewPositionsFinder::FindMaxRadius({}), std::runtime_error);
}

// Covers a layer with no shapes, a shape with two indices and a shape with nothing in it.
// FindMaxRadius throws on an empty list, but here the caller must get a normal return with scale 0
// and a warning, so one bad layer does not end a whole run.
TEST(NewPositionsFinderTest, LayerWithoutTrianglesGetsNoLabelAndStopsNothing) {
    for (const VectorLayer& layer : {VectorLayer{"none", {}}, Raw({{0, 0}, {1, 0}}, {0, 1}), Raw({}, {})}) {
        LogCapture log;
        const NData d = NewPositionsFinder::FindLayerCenterStraight(layer, 3);
        EXPECT_EQ(d.scale, 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty list")) << layer.name;
    }
}

TEST(NewPositionsFinderTest, OutlineThatCannotCloseIsKeptOpenWithAWarning) {
    // Two triangles meeting at one corner: the joining walk takes the four edges at the shared
    // corner and leaves two loose sides that meet nothing.
    const VectorLayer bowtie = Raw({{0, 0}, {1, 1}, {0, 2}, {2, 0}, {2, 2}}, {0, 1, 2, 1, 3, 4});
    LogCapture log;
    const auto contours = NewPositionsFinder::FindContours(bowtie);
    // The six edges split into 4 + 1 + 1. The single ones are the outer sides at x = 0 and x = 2,
    // and the ids in the warnings are their places in the contour list.
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(contours[0].Edges.size(), 4u);
    EXPECT_EQ(contours[1].Edges.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Uncomplete contour with id 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Uncomplete contour with id 2"));
    // Open contours still serve for measuring distance, so the layer gets a label inside one of
    // its triangles.
    const NData d = NewPositionsFinder::FindLayerCenterStraight(bowtie, 0);
    EXPECT_TRUE(SvgUtils::InsideShape(bowtie.shapes[0], d.position));
}

TEST(NewPositionsFinderTest, ThousandAwkwardLayersFinishWithALabelEach) {
    // Rings, bowties and slivers whose outlines the joining walk cannot close in one go.
    std::vector<VectorLayer> layers;
    for (int i = 0; i < 1000; ++i) {
        // Cells are 5 apart and shapes at most 4 wide, so layers do not touch. Forty to a row also
        // moves the shapes away from the origin, where float coordinates are coarser.
        const float x = static_cast<float>(i % 40) * 5.0f, y = static_cast<float>(i / 40) * 5.0f;
        switch (i % 3) {
            case 0: layers.push_back(Layer({Square(x, y, x + 4, y + 4), Square(x + 1, y + 1, x + 3, y + 3)})); break;
            case 1:
                layers.push_back(
                    Raw({{x, y}, {x + 1, y + 1}, {x, y + 2}, {x + 2, y}, {x + 2, y + 2}}, {0, 1, 2, 1, 3, 4}));
                break;
            // The sliver is 0.005 high, so its clearance is at most 0.0025. Scaled by 1.8 that is
            // 0.0045, below the minimum, so its label gets 0.005 and the check for a scale above
            // zero still holds.
            default: layers.push_back(Layer({Square(x, y, x + 4, y + 0.005f)})); break;
        }
    }
    LogCapture log;
    for (size_t i = 0; i < layers.size(); ++i) {
        const NData d = NewPositionsFinder::FindLayerCenterStraight(layers[i], static_cast<int>(i));
        EXPECT_GT(d.scale, 0.0f) << i;
        EXPECT_TRUE(SvgUtils::InsideShape(layers[i].shapes[0], d.position)) << i;
    }
}
