// Outlines of many thousands of segments: stroked in pieces and joined in strips, they cover
// what Clipper's own single sweep covers, and a path past the segment limit is refused.
#include <chrono>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "VectorTestUtil.hpp"
#include "engine/vector/PolygonOps.hpp"
#include "engine/vector/SvgImport.hpp"

using namespace Engine;
using namespace VectorTest;

namespace {

unsigned g_seed = 1;
double Rand(double lo, double hi) {
    g_seed = g_seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * ((g_seed >> 8) / double(1 << 24));
}

// A random walk (crossing itself everywhere) and a wave whose segments all share the same rows.
std::vector<Subpath> Walk(int points, bool wave) {
    g_seed = 11;
    std::vector<Subpath> out(1);
    std::vector<PathPoint>& line = out[0].points;
    line.reserve(static_cast<size_t>(points));
    double x = 0, y = 0;
    for (int i = 0; i < points; ++i) {
        if (wave) {
            x = -4.5 + 9.0 * i / points;
            y = (i % 2 ? 0.15 : -0.15) + 0.02 * std::sin(i * 0.37);
        } else {
            x = std::clamp(x + Rand(-0.15, 0.15), -4.5, 4.5);
            y = std::clamp(y + Rand(-0.15, 0.15), -4.5, 4.5);
        }
        line.push_back({x, y});
    }
    return out;
}

// Clipper's union in one sweep, as the reference.
ClipperLib::Paths WholeUnion(const ClipperLib::Paths& p) {
    ClipperLib::Clipper c;
    c.AddPaths(p, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// Area of the symmetric difference, in square world units.
double Mismatch(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(ClipperLib::ctXor, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return std::fabs(PolygonOps::Area(out));
}

}  // namespace

TEST(LongPathTest, AStripedUnionCoversWhatOneSweepCovers) {
    for (bool wave : {false, true}) {
        SCOPED_TRACE(wave ? "wave" : "walk");
        // Rings along the walk: overlapping, with holes, many more points than one sweep takes.
        ClipperLib::Paths rings;
        const std::vector<Subpath> walk = Walk(400, wave);
        for (const PathPoint& p : walk[0].points) {
            ClipperLib::Path ring, hole;
            for (int k = 0; k < 40; ++k) {
                const double a = k * 6.2831853 / 40;
                ring.push_back(PolygonOps::ToInt(p.x + 0.2 * std::cos(a), p.y + 0.2 * std::sin(a)));
                hole.push_back(PolygonOps::ToInt(p.x + 0.08 * std::cos(-a), p.y + 0.08 * std::sin(-a)));
            }
            rings.push_back(ring);
            rings.push_back(hole);
        }
        // And the walk itself as one contour crossing itself and every strip: cut among them.
        ClipperLib::Path across;
        for (const PathPoint& p : walk[0].points) across.push_back(PolygonOps::ToInt(p.x, p.y + 0.3));
        rings.push_back(across);
        const ClipperLib::Paths striped = PolygonOps::Union(rings), whole = WholeUnion(rings);
        const double area = PolygonOps::Area(whole);
        ASSERT_GT(area, 1.0);
        // A crossing rounded to the unit grid at a strip's edge is all they may differ by.
        EXPECT_NEAR(PolygonOps::Area(striped), area, area * 1e-5);
        EXPECT_LT(Mismatch(striped, whole), area * 1e-5);
    }
}

TEST(LongPathTest, ALongStrokeIsTheSameOutlineStrokedInPieces) {
    // (The wave's reference, Clipper's single sweep, is the slow case itself.)
    for (bool wave : {false}) {
        for (PolygonOps::LineCap cap :
             {PolygonOps::LineCap::Butt, PolygonOps::LineCap::Round, PolygonOps::LineCap::Square}) {
            SCOPED_TRACE(std::string(wave ? "wave" : "walk") + " cap " + std::to_string(int(cap)));
            const std::vector<Subpath> line = Walk(5000, wave);
            PolygonOps::StrokeStyle style;
            style.width = 0.05;
            style.cap = cap;
            style.join = PolygonOps::LineJoin::Round;
            const ClipperLib::Paths pieces = PolygonOps::Stroke(line, style, 0.002);
            // The reference: Clipper's own offset of the whole path in one go.
            ClipperLib::ClipperOffset offset(4, 0.002 * PolygonOps::kUnitsPerWorld);
            ClipperLib::Path p;
            for (const PathPoint& pt : line[0].points) p.push_back(PolygonOps::ToInt(pt.x, pt.y));
            offset.AddPath(p, ClipperLib::jtRound,
                           cap == PolygonOps::LineCap::Butt    ? ClipperLib::etOpenButt
                           : cap == PolygonOps::LineCap::Round ? ClipperLib::etOpenRound
                                                               : ClipperLib::etOpenSquare);
            ClipperLib::Paths whole;
            offset.Execute(whole, style.width / 2 * PolygonOps::kUnitsPerWorld);
            const double area = PolygonOps::Area(whole);
            ASSERT_GT(area, 0.1);
            EXPECT_LT(Mismatch(pieces, whole), area * 1e-3);
        }
    }
}

TEST(LongPathTest, APathOfAHundredThousandCurvesImportsAndOnePastTheLimitIsRefused) {
    // A wave across the canvas: every curve shares the same rows with all the others.
    std::string d = "M50 500";
    for (int i = 0; i < 100000; ++i) {
        const double x0 = 50 + 900.0 * i / 100000, x1 = 50 + 900.0 * (i + 1) / 100000;
        d += " C" + std::to_string(x0 + (x1 - x0) / 3) + " 480 " + std::to_string(x0 + 2 * (x1 - x0) / 3) + " 520 " +
             std::to_string(x1) + " 500";
    }
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'><path id='wave' "
        "fill='none' stroke='#000' stroke-width='4' d='" +
        d + "'/></svg>";
    SvgImportOptions options;
    options.fieldSize = 512;
    const SvgImportResult r = ImportSvg(svg, options);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_TRUE(r.lineArt);
    // The ink: a band about 16 user units (8 px) high across the middle, from x = 50 to 950.
    EXPECT_GT(r.lineArt->At(256, 256), 128);
    EXPECT_EQ(r.lineArt->At(256, 200), 0);
    EXPECT_LT(r.lineArt->At(20, 256), 128);
    EXPECT_LT(r.lineArt->At(492, 256), 128);

    options.maxPathSegments = 99999;
    const SvgImportResult refused = ImportSvg(svg, options);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("<path id=\"wave\"> has more than 99999 segments"), std::string::npos)
        << refused.error;
    EXPECT_TRUE(refused.asset.layers.empty());
}
