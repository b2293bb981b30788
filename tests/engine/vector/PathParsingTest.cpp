// Path data: every command, absolute and relative, implicit repeats, number forms and arcs,
// checked through the region each path imports to.
#include <cmath>

#include <gtest/gtest.h>

#include "VectorTestUtil.hpp"
#include "engine/vector/PathFlattener.hpp"
#include "engine/vector/SvgPathParser.hpp"
#include "engine/vector/Tessellator.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {
// Stays at zero area with an empty box when the import fails or gives anything but one layer.
struct Imported {
    double area = 0;  // user units squared
    UserBox box{};
    std::vector<std::string> warnings;
};

// Runs the whole import on a document holding just this path. Failures are recorded with
// EXPECT_TRUE and ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that
// returns a value.
Imported ImportPath(const std::string& d) {
    const SvgImportResult r = ImportSvg(Svg100("<path id=\"p\" d=\"" + d + "\"/>"), NoField());
    EXPECT_TRUE(r.ok()) << d << ": " << r.error;
    Imported out;
    // Copied before the layer check so that the warnings survive the early return.
    out.warnings = r.warnings;
    if (!r.ok() || r.asset.layers.size() != 1) {
        ADD_FAILURE() << d << ": expected one layer, got " << r.asset.layers.size();
        return out;
    }
    // One user unit is 0.1 world units, so a layer area of 64 divided by 0.01 gives 6400 user
    // units squared.
    out.area = LayerArea(r.asset.layers[0]) / 0.01;
    out.box = UserBounds(r.asset.layers[0]);
    return out;
}

constexpr double kPi = 3.14159265358979323846;

struct AreaCase {
    const char* what;
    const char* d;
    double area;
    UserBox box;
};

// Areas follow from plain geometry. The large arc is three quarters of a disc of radius 40 plus a
// triangle: 1200 pi + 800. The cubic rises to 3/4 of its control height, 60 of 80, so its box
// starts at y = 30. The exponent row is a trapezoid: (80 + 90) / 2 x 80 = 6800. Radii of 1 cannot
// span a chord of 80 and grow to 40. Without separators, 0190 reads as flag 0, flag 1, then 90.
// After the unknown X, the triangle drawn so far remains: 80 x 80 / 2 = 3200.
const AreaCase kAreaCases[] = {
    {"lines, absolute", "M10 10 L90 10 L90 90 L10 90 Z", 6400, {10, 10, 90, 90}},
    {"lines, relative", "m10 10 l80 0 l0 80 l-80 0 z", 6400, {10, 10, 90, 90}},
    {"horizontal and vertical, absolute", "M10 10 H90 V90 H10 Z", 6400, {10, 10, 90, 90}},
    {"horizontal and vertical, relative", "m10 10 h80 v80 h-80 z", 6400, {10, 10, 90, 90}},
    {"pairs after M are linetos", "M10 10 90 10 90 90 10 90z", 6400, {10, 10, 90, 90}},
    {"pairs after m are relative linetos", "m10 10 80 0 0 80 -80 0z", 6400, {10, 10, 90, 90}},
    {"numbers run together (.5.5)", "M.5.5L10.5.5L10.5 10.5L.5 10.5Z", 100, {0.5, 0.5, 10.5, 10.5}},
    {"exponents (1e1, -1e-3)", "M1e1 10H9e1V90H-1e-3Z", 6800, {0, 10, 90, 90}},
    {"circle from two arcs", "M10 50 A40 40 0 0 1 90 50 A40 40 0 0 1 10 50 Z", kPi * 1600, {10, 10, 90, 90}},
    {"arc, sweep 1 goes over the top", "M10 50 A40 40 0 0 1 90 50 Z", kPi * 800, {10, 10, 90, 50}},
    {"arc, sweep 0 goes under", "M10 50 A40 40 0 0 0 90 50 Z", kPi * 800, {10, 50, 90, 90}},
    {"arc, large", "M50 10 A40 40 0 1 0 90 50 Z", 800 * (1.5 * kPi + 1), {10, 10, 90, 90}},
    {"arc, small", "M50 10 A40 40 0 0 1 90 50 Z", 800 * (0.5 * kPi - 1), {50, 10, 90, 50}},
    {"arc radii too small are scaled up", "M10 50 A1 1 0 0 1 90 50 Z", kPi * 800, {10, 10, 90, 50}},
    {"arc of a rotated ellipse", "M50 10 A40 20 90 0 1 50 90 A40 20 90 0 1 50 10 Z", kPi * 800, {30, 10, 70, 90}},
    {"arc flags without separators", "M10 50A40 40 0 0190 50A40 40 0 0110 50z", kPi * 1600, {10, 10, 90, 90}},
    {"quadratic", "M10 90 Q50 10 90 90 Z", 2.0 / 3.0 * 80 * 40, {10, 50, 90, 90}},
    {"cubic", "M10 90 C10 10 90 10 90 90 Z", 3840, {10, 30, 90, 90}},
    {"drawn up to a bad command", "M10 10 L90 10 L90 90 X10 90", 3200, {10, 10, 90, 90}},
};

class PathAreaTest : public testing::TestWithParam<AreaCase> {};

// Warnings are left unchecked here because the last row holds bad data and must still import.
// ValuesIn numbers the cases instead of naming them, so each message carries c.what.
TEST_P(PathAreaTest, RegionHasTheExpectedAreaAndBounds) {
    const AreaCase& c = GetParam();
    const Imported got = ImportPath(c.d);
    // Relative, 0.3% of the area, because flattened curves cut slightly inside the true arc; the
    // bounds below use a fixed 0.05 user units instead.
    EXPECT_NEAR(got.area, c.area, c.area * 0.003) << c.what;
    EXPECT_NEAR(got.box.x0, c.box.x0, 0.05) << c.what;
    EXPECT_NEAR(got.box.y0, c.box.y0, 0.05) << c.what;
    EXPECT_NEAR(got.box.x1, c.box.x1, 0.05) << c.what;
    EXPECT_NEAR(got.box.y1, c.box.y1, 0.05) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Commands, PathAreaTest, testing::ValuesIn(kAreaCases));

// `d` is the shorthand under test and `same` spells out the region it must produce.
struct SameCase {
    const char* what;
    const char* d;
    const char* same;
};

// The long forms hold the worked-out points. S mirrors the control point (50,10) about (50,50) to
// get (50,90); T mirrors (30,50) about the same point to get (70,50). With no curve before them,
// both take the current point as the control point. After z the current point is the subpath start
// again, so m40 0 from (10,10) lands on (50,10).
const SameCase kSameCases[] = {
    {"relative cubic", "m10 90 c0-80 80-80 80 0z", "M10 90 C10 10 90 10 90 90 Z"},
    {"S reflects the last control point", "M10 50 C10 10 50 10 50 50 S90 90 90 50 Z",
     "M10 50 C10 10 50 10 50 50 C50 90 90 90 90 50 Z"},
    {"relative s", "m10 50 c0-40 40-40 40 0 s40 40 40 0z", "M10 50 C10 10 50 10 50 50 C50 90 90 90 90 50 Z"},
    {"S after no curve starts at the current point", "M10 50 S50 10 90 50 Z", "M10 50 C10 50 50 10 90 50 Z"},
    {"implicit cubic repeat", "M10 50 C10 10 50 10 50 50 50 90 90 90 90 50Z",
     "M10 50 C10 10 50 10 50 50 C50 90 90 90 90 50 Z"},
    {"relative quadratic", "m10 90 q40-80 80 0z", "M10 90 Q50 10 90 90 Z"},
    {"T reflects the last control point", "M10 90 Q30 50 50 50 T90 70 Z", "M10 90 Q30 50 50 50 Q70 50 90 70 Z"},
    {"relative t", "m10 90 q20-40 40-40 t40 20z", "M10 90 Q30 50 50 50 Q70 50 90 70 Z"},
    {"T after no curve is a line", "M10 90 T50 10 L90 90 Z", "M10 90 L50 10 L90 90 Z"},
    {"relative arcs", "m10 50 a40 40 0 0 1 80 0 a40 40 0 0 1 -80 0z", "M10 50 A40 40 0 0 1 90 50 A40 40 0 0 1 10 50 Z"},
    {"implicit arc repeat", "M10 50 A40 40 0 0 1 90 50 40 40 0 0 1 10 50Z",
     "M10 50 A40 40 0 0 1 90 50 A40 40 0 0 1 10 50 Z"},
    {"moveto after closepath is relative to the subpath start", "M10 10h20v20h-20z m40 0h20v20h-20z",
     "M10 10h20v20h-20z M50 10h20v20h-20z"},
    {"drawing after closepath restarts at the subpath start", "M10 10 h20 v20 z l0 40 h20 z",
     "M10 10 h20 v20 z M10 10 l0 40 h20 z"},
    {"commas and signs as separators", "M10,10L90,10,90,90-10,90z", "M10 10 L90 10 L90 90 L-10 90 Z"},
};

class PathEquivalenceTest : public testing::TestWithParam<SameCase> {};

TEST_P(PathEquivalenceTest, ImportsLikeTheLongForm) {
    const SameCase& c = GetParam();
    const Imported a = ImportPath(c.d), b = ImportPath(c.same);
    // Two empty results would agree with each other, so the long form must first prove that it
    // covers something.
    EXPECT_GT(b.area, 1.0) << c.what;
    EXPECT_NEAR(a.area, b.area, b.area * 1e-3) << c.what;
    EXPECT_NEAR(a.box.x0, b.box.x0, 0.01) << c.what;
    EXPECT_NEAR(a.box.y0, b.box.y0, 0.01) << c.what;
    EXPECT_NEAR(a.box.x1, b.box.x1, 0.01) << c.what;
    EXPECT_NEAR(a.box.y1, b.box.y1, 0.01) << c.what;
    // Matching geometry is not enough: the shorthand must also be accepted without a warning.
    EXPECT_TRUE(a.warnings.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Commands, PathEquivalenceTest, testing::ValuesIn(kSameCases));

// Calls the parser directly, without an import around it. Parse returns an empty string on
// success, otherwise a message that names the problem and the offset.
TEST(PathParserTest, ReportsWhereBadDataStarts) {
    struct Case {
        const char* d;
        const char* message;
    };
    // The last row fails on its flag: an arc flag is a single 0 or 1, so the 2 cannot be read and
    // the arguments count as incomplete.
    const Case cases[] = {
        {"L10 10", "must start with a moveto"},
        {"M10 10 L20", "incomplete path arguments"},
        {"M10 10 Z 5 5", "numbers after a closepath"},
        {"M10 10 K 5 5", "unknown path command"},
        {"M10 10 A5 5 0 2 1 20 20", "incomplete path arguments"},
    };
    for (const Case& c : cases) {
        // A new flattener for each case, so that no points or current position carry over from the
        // one before.
        PathFlattener out(Affine2D(), 0.01);
        const std::string error = SvgPathParser::Parse(c.d, out);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.d << " gave: " << error;
        EXPECT_NE(error.find("offset"), std::string::npos) << c.d;
    }
    PathFlattener ok(Affine2D(), 0.01);
    EXPECT_EQ(SvgPathParser::Parse("  M 1 2 L 3 4 Z  ", ok), "");
}

TEST(PathFlattenerTest, CurvesStayWithinTheToleranceAndFinerToleranceGivesMorePoints) {
    // A circle of radius 4 drawn as two half turns, since one arc whose end equals its start draws
    // nothing.
    auto circle = [](double tolerance) {
        PathFlattener f(Affine2D(), tolerance);
        f.MoveTo(4, 0);
        f.ArcTo(4, 4, 0, false, true, -4, 0);
        f.ArcTo(4, 4, 0, false, true, 4, 0);
        f.Close();
        return f.Take();
    };
    for (double tol : {0.01, 0.002}) {
        const std::vector<Subpath> s = circle(tol);
        ASSERT_EQ(s.size(), 1u);
        const std::vector<PathPoint>& p = s[0].points;
        for (size_t i = 0; i < p.size(); ++i) {
            // The modulo pairs the last point with the first, so the closing chord is measured as
            // well.
            const PathPoint a = p[i], b = p[(i + 1) % p.size()];
            EXPECT_NEAR(std::hypot(a.x, a.y), 4.0, 1e-6);
            // The chord's midpoint is where the polyline strays furthest from the circle.
            EXPECT_LE(4.0 - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2), tol * 1.05);
        }
    }
    // A chord strays from the circle by about r x angle^2 / 8, so the point count grows with the
    // square root of the precision. A tolerance 5 times finer gives about 2.24 times the points,
    // just above the factor 2 asked for.
    EXPECT_GT(circle(0.002)[0].points.size(), circle(0.01)[0].points.size() * 2);
}

// The scale of 100 turns integer coordinates into world units, so the 100 x 100 square around the
// bow tie has area 1.
TEST(TessellatorTest, SelfIntersectingBowTieUnderBothRules) {
    // Crossing edges make the tessellator create a vertex at the crossing.
    const ClipperLib::Paths bowTie = {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}};
    for (auto rule : {Tessellator::Winding::NonZero, Tessellator::Winding::EvenOdd}) {
        const Triangulation t = Tessellator::Tessellate(bowTie, 100.0, rule);
        ASSERT_TRUE(t.error.empty()) << t.error;
        VectorShape s;
        s.vertices = t.vertices;
        s.triangles = t.triangles;
        // Each lobe is a triangle with base 1 and height 0.5, so together they cover 0.5. Their
        // windings are +1 and -1, which both rules fill.
        EXPECT_NEAR(ShapeArea(s), 0.5, 1e-6);
        EXPECT_EQ(t.vertices.size(), 5u);  // the four corners and the crossing
    }
    // A square with a hole wound the same way: non-zero fills it, even-odd does not.
    const ClipperLib::Paths nested = {{{0, 0}, {300, 0}, {300, 300}, {0, 300}},
                                      {{100, 100}, {200, 100}, {200, 200}, {100, 200}}};
    // The winding number is 1 in the outer ring and 2 in the inner square. Non-zero fills both, 3
    // x 3 = 9; even-odd leaves out the inner 1 x 1, giving 8.
    VectorShape nz, eo;
    Triangulation a = Tessellator::Tessellate(nested, 100.0, Tessellator::Winding::NonZero);
    Triangulation b = Tessellator::Tessellate(nested, 100.0, Tessellator::Winding::EvenOdd);
    nz.vertices = a.vertices;
    nz.triangles = a.triangles;
    eo.vertices = b.vertices;
    eo.triangles = b.triangles;
    EXPECT_NEAR(ShapeArea(nz), 9.0, 1e-6);
    EXPECT_NEAR(ShapeArea(eo), 8.0, 1e-6);
}

}  // namespace
