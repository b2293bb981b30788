// The banded field against the plain definition: every pixel's distance to the nearest pixel
// of the other class found by brute force, and the one-pass field against coverage first.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/vector/DistanceField.hpp"
#include "engine/vector/PolygonOps.hpp"

using namespace Engine;

namespace {

// Rings, a thick bar, a thin diagonal and a square with a hole: long and short runs of ink
// along rows and down columns, edges at every angle. World units on a 10-unit canvas.
ClipperLib::Paths Drawing() {
    std::vector<Subpath> lines;
    for (int i = 0; i < 5; ++i) {
        Subpath ring;
        ring.closed = true;
        const double cx = -3 + 1.6 * i, cy = (i % 2) ? 1.5 : -1.2, r = 0.4 + 0.35 * i;
        for (int k = 0; k < 90; ++k)
            ring.points.push_back({cx + r * std::cos(k * 0.0698), cy + r * std::sin(k * 0.0698)});
        lines.push_back(ring);
    }
    Subpath diagonal;
    diagonal.points = {{-4.5, -4.5}, {4.2, 3.9}};
    lines.push_back(diagonal);
    PolygonOps::StrokeStyle thin;
    thin.width = 0.06;
    ClipperLib::Paths all = PolygonOps::Stroke(lines, thin, 0.002);
    ClipperLib::Paths bar = {PolygonOps::Rectangle(-4.8, 3.2, 4.8, 4.6)};
    ClipperLib::Paths frame = PolygonOps::Difference({PolygonOps::Rectangle(2, -4.5, 4.5, -2)},
                                                     {PolygonOps::Rectangle(2.6, -3.9, 3.9, -2.6)});
    // The outlines' parts never overlap one another, as the importer hands them over.
    bar = PolygonOps::Difference(bar, all);
    frame = PolygonOps::Difference(frame, PolygonOps::Union([&] {
                                       ClipperLib::Paths p = all;
                                       p.insert(p.end(), bar.begin(), bar.end());
                                       return p;
                                   }()));
    all.insert(all.end(), bar.begin(), bar.end());
    all.insert(all.end(), frame.begin(), frame.end());
    return all;
}

// What a field's pixel should hold: the distance from its centre to the nearest centre of the
// other class (ink: coverage at least one half), or the coverage where an edge crosses it.
SdfImage BruteForce(const std::vector<float>& coverage, int w, int h, float spread) {
    SdfImage out;
    out.width = w;
    out.height = h;
    out.spread = spread;
    out.pixels.resize(static_cast<size_t>(w) * h);
    const int reach = static_cast<int>(std::ceil(spread)) + 2;
    auto ink = [&](int x, int y) { return coverage[static_cast<size_t>(y) * w + x] >= 0.5f; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c = coverage[static_cast<size_t>(y) * w + x];
            float d;
            if (c > 0.0f && c < 1.0f) {
                d = c - 0.5f;
            } else {
                int best = (reach + 1) * (reach + 1) * 2;
                for (int dy = std::max(-reach, -y); dy <= std::min(reach, h - 1 - y); ++dy)
                    for (int dx = std::max(-reach, -x); dx <= std::min(reach, w - 1 - x); ++dx) {
                        const int qx = x + dx, qy = y + dy;
                        if (ink(qx, qy) == ink(x, y)) continue;
                        best = std::min(best, dx * dx + dy * dy);
                    }
                d = ink(x, y) ? std::sqrt(float(best)) - 0.5f : 0.5f - std::sqrt(float(best));
            }
            out.pixels[static_cast<size_t>(y) * w + x] =
                static_cast<uint8_t>(std::clamp(std::nearbyint(128.0f + d * 128.0f / spread), 0.0f, 255.0f));
        }
    return out;
}

}  // namespace

TEST(DistanceFieldTest, BandedFieldEqualsTheDistanceToTheOtherClassAtEveryPixel) {
    const ClipperLib::Paths drawing = Drawing();
    struct Case {
        int w, h;
        float spread;
    };
    // Sizes across several bands of rows, spreads wider than a band and than a byte can count.
    for (const Case& c :
         {Case{150, 150, 16}, Case{90, 200, 4}, Case{200, 70, 9.5f}, Case{60, 150, 70}, Case{40, 140, 260}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " spread " + std::to_string(c.spread));
        const double ppu = std::max(c.w, c.h) / 10.0;
        const std::vector<float> coverage = DistanceField::Coverage(drawing, PolygonOps::kUnitsPerWorld, c.w, c.h, ppu);
        const SdfImage expected = BruteForce(coverage, c.w, c.h, c.spread);
        const SdfImage fromCoverage = DistanceField::FromCoverage(coverage, c.w, c.h, c.spread);
        const SdfImage field = DistanceField::Field(drawing, PolygonOps::kUnitsPerWorld, c.w, c.h, ppu, c.spread);
        int wrong = 0;
        for (size_t i = 0; i < expected.pixels.size(); ++i) {
            if (fromCoverage.pixels[i] != expected.pixels[i] && ++wrong < 5)
                ADD_FAILURE() << "pixel " << i % c.w << "," << i / c.w << ": " << int(fromCoverage.pixels[i]) << " for "
                              << int(expected.pixels[i]);
        }
        EXPECT_EQ(wrong, 0);
        // Rastered band by band, the coverage is the same as rastered whole (up to where an
        // edge crosses a band's first row, a rounding apart).
        int differ = 0;
        for (size_t i = 0; i < field.pixels.size(); ++i) {
            EXPECT_LE(std::abs(field.pixels[i] - fromCoverage.pixels[i]), 1) << i % c.w << "," << i / c.w;
            differ += field.pixels[i] != fromCoverage.pixels[i];
        }
        EXPECT_LT(differ, c.w / 4);
    }
}

TEST(DistanceFieldTest, EmptyAndAllInkFieldsAreFlat) {
    const ClipperLib::Paths none;
    const SdfImage blank = DistanceField::Field(none, PolygonOps::kUnitsPerWorld, 300, 170, 30, 16);
    EXPECT_EQ(std::count(blank.pixels.begin(), blank.pixels.end(), 0), 300 * 170);
    const ClipperLib::Paths all = {PolygonOps::Rectangle(-6, -6, 6, 6)};
    const SdfImage ink = DistanceField::Field(all, PolygonOps::kUnitsPerWorld, 300, 170, 30, 16);
    EXPECT_EQ(std::count(ink.pixels.begin(), ink.pixels.end(), 255), 300 * 170);
    EXPECT_TRUE(DistanceField::Field(all, PolygonOps::kUnitsPerWorld, 0, 10, 30, 16).pixels.empty());
}
