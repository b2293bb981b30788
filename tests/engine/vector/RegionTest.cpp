// Regions never overlap: later paint (fills and line art) is cut out of what lies beneath.
// Strokes become outlines; both show in the area left to the region under them.
#include <cmath>

#include <gtest/gtest.h>

#include "VectorTestUtil.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Counts an overlap once per layer, whereas UnionArea counts it once in all. The two agree only
// when the layers are disjoint, which the tests below rely on.
double TotalArea(const VectorAsset& asset) {
    double a = 0;
    for (const VectorLayer& l : asset.layers) a += LayerArea(l);
    return a;
}

TEST(RegionTest, OverlappingFillsBecomeDisjointRegions) {
    const SvgImportResult r = ImportSvg(ReadFixture("overlap.svg"), NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.asset.layers.size(), 8u);
    // Disjoint: the layers' areas add up to the area they cover together.
    EXPECT_NEAR(TotalArea(r.asset), UnionArea(r.asset), 1e-3);

    // A detail is cut out of the shape beneath it.
    EXPECT_NEAR(LayerArea(*FindLayer(r.asset, "leftEye")), UserArea(kPi * 48 - kPi * 9), 0.01);
    // The pupil keeps its full 9 pi, the same amount that was taken out of the eye.
    EXPECT_NEAR(LayerArea(*FindLayer(r.asset, "leftPupil")), UserArea(kPi * 9), 0.005);
    EXPECT_NE(FindLayer(r.asset, "circle5"), nullptr);  // the right pupil has no id

    // Every point lies in at most one region, and in the one painted on top.
    struct Probe {
        // A null layer means that no region may contain the point.
        double x, y;
        const char* layer;
    };
    const Probe probes[] = {{38, 44, "leftPupil"}, {38, 37, "leftEye"},   {50, 55, "face"},
                            {50, 68, "mouth"},     {5, 95, "background"}, {50, 10, "hat"},
                            {62, 37, "rightEye"},  {62, 44, "circle5"},   {50, 15, nullptr} /* the outline stroke */};
    for (const Probe& p : probes) {
        int hits = 0;
        // Holds the last match only; the count in `hits` is what shows that there was no other.
        const VectorLayer* hit = nullptr;
        for (const VectorLayer& l : r.asset.layers)
            if (LayerContains(l, UserPoint(p.x, p.y))) {
                ++hits;
                hit = &l;
            }
        if (p.layer) {
            EXPECT_EQ(hits, 1) << p.x << "," << p.y;
            // With no hit the name falls back to an empty string, so the check fails with a
            // message instead of reading through a null pointer.
            EXPECT_EQ(hit ? hit->name : "", p.layer) << p.x << "," << p.y;
        } else {
            EXPECT_EQ(hits, 0) << p.x << "," << p.y;
        }
    }
    // Samples a grid of 89 x 86 points over the canvas. Points in no region are fine, because
    // strokes leave gaps; only points in two or more count.
    int overlapping = 0;
    for (double y = 0.37; y < 100; y += 1.13)
        for (double x = 0.41; x < 100; x += 1.17) {
            int hits = 0;
            for (const VectorLayer& l : r.asset.layers) hits += LayerContains(l, UserPoint(x, y));
            overlapping += hits > 1;
        }
    EXPECT_EQ(overlapping, 0);
}

// Half of the stroke's width of 4 falls inside the rectangle, 2 units along each edge, so 40 x 40
// shrinks to 36 x 36. The stroke adds no layer of its own, hence the single layer.
TEST(RegionTest, ARegionLosesTheInnerHalfOfItsOwnStroke) {
    const SvgImportResult r = ImportSvg(
        Svg100("<rect id='r' x='20' y='20' width='40' height='40' fill='#f00' stroke='#000' stroke-width='4'/>"),
        NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.asset.layers.size(), 1u);
    EXPECT_NEAR(LayerArea(r.asset.layers[0]), UserArea(36 * 36), 1e-3);
    EXPECT_EQ(r.asset.layers[0].shapes[0].fill, Color32(255, 0, 0, 255));
}

struct StrokeCase {
    const char* what;
    const char* element;
    double area;  // user units squared
    double tolerance;
};

// Lengths are 40 and widths 4 unless the row says otherwise. Butt caps give 40 x 4 = 160; square
// caps add 2 at each end, 44 x 4 = 176; round caps add two half discs of radius 2, 4 pi. At a
// corner the two arms overlap by 2 x 2 and cover 316: a miter adds 4, a quarter disc pi, a true
// bevel 2. The closed outline is 62^2 - 58^2 = 480. Bent paths need fill='none', or their fill
// would become a region too.
const StrokeCase kStrokes[] = {
    {"butt caps", "<path d='M10 20 H50' stroke='#000' stroke-width='4'/>", 160, 0.05},
    {"square caps", "<path d='M10 20 H50' stroke='#000' stroke-width='4' stroke-linecap='square'/>", 176, 0.05},
    {"round caps", "<path d='M10 20 H50' stroke='#000' stroke-width='4' stroke-linecap='round'/>", 160 + 4 * kPi, 0.25},
    {"miter join", "<path d='M20 20 H60 V60' fill='none' stroke='#000' stroke-width='4'/>", 320, 0.05},
    {"round join", "<path d='M20 20 H60 V60' fill='none' stroke='#000' stroke-width='4' stroke-linejoin='round'/>",
     316 + kPi, 0.1},
    // Round joins and caps lose at most 2/3 x perimeter x tolerance to flattening.
    // A bevel lies between a true bevel (318) and the miter (320).
    {"bevel join", "<path d='M20 20 H60 V60' fill='none' stroke='#000' stroke-width='4' stroke-linejoin='bevel'/>", 319,
     1.0},
    {"closed outline", "<rect x='20' y='20' width='60' height='60' fill='none' stroke='#000' stroke-width='2'/>", 480,
     0.05},
    {"width scales with the transform",
     "<g transform='scale(2)'><path d='M5 10 H25' stroke='#000' stroke-width='2'/></g>", 160, 0.05},
    {"width as a percentage", "<path d='M10 20 H50' stroke='#000' stroke-width='4%'/>", 160, 0.05},
    {"zero-length subpath with round caps is a dot",
     "<path d='M50 50 Z' stroke='#000' stroke-width='4' stroke-linecap='round'/>", 4 * kPi, 0.25},
    {"zero-length subpath with square caps is a square",
     "<path d='M50 50 l0 0' stroke='#000' stroke-width='4' stroke-linecap='square'/>", 16, 0.05},
    {"zero-length subpath with butt caps shows nothing", "<path d='M50 50 Z' stroke='#000' stroke-width='4'/>", 0,
     1e-6},
    {"style attribute", "<path d='M10 20 H50' style='stroke:#000;stroke-width:4;stroke-linecap:square'/>", 176, 0.05},
    {"no stroke when the width is zero", "<path d='M10 20 H50' stroke='#000' stroke-width='0'/>", 0, 1e-6},
};

class StrokeTest : public testing::TestWithParam<StrokeCase> {};

// The stroke is measured by what it removes: the paper starts at 100 x 100 = 10000 user units
// squared, and whatever is missing afterwards is the outline's area.
TEST_P(StrokeTest, OutlineAreaShowsInThePaperBeneath) {
    const StrokeCase& c = GetParam();
    // The paper has to come first, since only later paint is cut out of what lies beneath.
    const SvgImportResult r = ImportSvg(
        Svg100(std::string("<rect id='paper' width='100' height='100' fill='#fff'/>") + c.element), NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.asset.layers.size(), 1u) << c.what;  // strokes are line art, not regions
    EXPECT_NEAR(10000 - LayerArea(r.asset.layers[0]) / 0.01, c.area, c.tolerance) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeTest, testing::ValuesIn(kStrokes));

TEST(RegionTest, MiterLimitSquaresOffSharpCorners) {
    // EXPECT_TRUE does not stop the lambda after a failed import, but at(0) then throws on an
    // empty layer list instead of reading past its end.
    auto strokeArea = [](const char* limit) {
        const SvgImportResult r = ImportSvg(
            Svg100(std::string("<rect width='100' height='100' fill='#fff'/><path d='M20 80 L50 20 L80 80' fill='none' "
                               "stroke='#000' stroke-width='4' stroke-miterlimit='") +
                   limit + "'/>"),
            NoField());
        EXPECT_TRUE(r.ok());
        return 10000 - LayerArea(r.asset.layers.at(0)) / 0.01;
    };
    // The corner's half angle has a tangent of 30 / 60, so its miter is 1 / sin = 2.24 stroke
    // widths long. A limit of 10 keeps the point and a limit of 1 cuts it off, which must cost
    // more than 1 unit of area.
    EXPECT_GT(strokeArea("10"), strokeArea("1") + 1.0);
}

TEST(RegionTest, SliversLeftByACutAreDropped) {
    // The second square covers all of the first but a strip 0.0001 user units wide.
    const std::string svg = Svg100(
        "<rect id='under' x='10' y='10' width='50' height='50'/>"
        "<rect id='over' x='10.0001' y='10' width='50' height='50' fill='#f00'/>"
        "<rect id='tiny' x='80' y='80' width='0.05' height='0.05'/>");
    const SvgImportResult r = ImportSvg(svg, NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(FindLayer(r.asset, "under"), nullptr);
    EXPECT_NE(FindLayer(r.asset, "over"), nullptr);
    EXPECT_NE(FindLayer(r.asset, "tiny"), nullptr);  // small, but nothing cut it

    SvgImportOptions keepAll = NoField();
    // A minimum of zero turns the dropping off, so the strip must come back with its area: 0.00001
    // x 5 world units.
    keepAll.minRegionArea = 0;
    const SvgImportResult all = ImportSvg(svg, keepAll);
    // Fatal on purpose, because the next check dereferences the pointer.
    ASSERT_NE(FindLayer(all.asset, "under"), nullptr);
    EXPECT_NEAR(LayerArea(*FindLayer(all.asset, "under")), 0.00001 * 5, 1e-5);
}

TEST(RegionTest, ManyOverlappingShapesStayDisjoint) {
    // Overlapping circles and rings in a fixed pseudo-random layout.
    std::string body;
    unsigned seed = 12345;
    // A linear congruential generator whose unsigned arithmetic wraps, so each run gets the same
    // layout. It uses the bits from 16 up, since the low bits of such a generator repeat quickly.
    // Results run from 0 to range - 1.
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    for (int i = 0; i < 40; ++i) {
        // The three draws happen in the order written: centres from 10 to 89 and radii from 5 to
        // 24. Reordering them changes the layout.
        const int x = 10 + next(80), y = 10 + next(80), rr = 5 + next(20);
        // Every third shape is a disc made of two half arcs from its leftmost point, with a box 3
        // units high inside it. The box's m is relative to the disc's start, and the even-odd rule
        // turns the box into a hole.
        if (i % 3 == 0) {
            body += "<path fill-rule='evenodd' d='M" + std::to_string(x - rr) + " " + std::to_string(y) + " a" +
                    std::to_string(rr) + " " + std::to_string(rr) + " 0 1 0 " + std::to_string(2 * rr) + " 0 a" +
                    std::to_string(rr) + " " + std::to_string(rr) + " 0 1 0 " + std::to_string(-2 * rr) + " 0z m" +
                    std::to_string(rr / 2) + " 0 h" + std::to_string(rr) + " v3 h-" + std::to_string(rr) + "z'/>";
        } else {
            // Stroke widths alternate between 0 and 1, so both stroked and unstroked circles take
            // part.
            body += "<circle cx='" + std::to_string(x) + "' cy='" + std::to_string(y) + "' r='" + std::to_string(rr) +
                    "' stroke='#000' stroke-width='" + std::to_string(i % 2) + "'/>";
        }
    }
    const SvgImportResult r = ImportSvg(Svg100(body), NoField());
    ASSERT_TRUE(r.ok()) << r.error;
    // Guards the area check below, which an import without layers would pass trivially.
    EXPECT_GT(r.asset.layers.size(), 10u);
    EXPECT_NEAR(TotalArea(r.asset), UnionArea(r.asset), 2e-3);
}

}  // namespace
