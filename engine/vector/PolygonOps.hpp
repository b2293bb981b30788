#pragma once
// Boolean operations, fills and stroke outlines on Clipper's integer polygons.
//
// Coordinates are world units times kUnitsPerWorld. Every result is "clean": no self-overlap,
// outer contours counter-clockwise and holes clockwise, so any mix of results reads correctly
// under the non-zero rule.
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/vector/PathFlattener.hpp"

namespace Engine {

class PolygonOps {
public:
    static constexpr double kUnitsPerWorld = 1e5;

    enum class FillRule { NonZero, EvenOdd };
    enum class LineJoin { Miter, Round, Bevel };
    enum class LineCap { Butt, Round, Square };
    struct StrokeStyle {
        double width = 1;  // world units
        LineJoin join = LineJoin::Miter;
        LineCap cap = LineCap::Butt;
        double miterLimit = 4;
    };

    static ClipperLib::IntPoint ToInt(double x, double y);
    static ClipperLib::Path Rectangle(double x0, double y0, double x1, double y1);

    // The area the subpaths enclose under the rule (every subpath counts as closed).
    static ClipperLib::Paths Fill(const std::vector<Subpath>& subpaths, FillRule rule);
    // The stroke's outline; `tolerance` (world units) bounds the error of round joins and caps.
    static ClipperLib::Paths Stroke(const std::vector<Subpath>& subpaths, const StrokeStyle& style, double tolerance);

    // Operands must be clean (results of these functions).
    static ClipperLib::Paths Union(const ClipperLib::Paths& a);
    static ClipperLib::Paths Intersect(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip);
    // subject minus clip; pieces (an outer contour net of its holes) with less than `minArea`
    // square world units are dropped.
    static ClipperLib::Paths Difference(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                                        double minArea = 0);
    static ClipperLib::Paths DropSlivers(const ClipperLib::Paths& clean, double minArea);

    // Each contour cut to the rectangle (Sutherland-Hodgman). Winding inside the rectangle is
    // kept, so the result stands in for `paths` as an operand wherever only the inside counts;
    // it may run along the rectangle's edges and is not clean.
    static ClipperLib::Path CropToRect(const ClipperLib::Path& path, const ClipperLib::IntRect& rect);

    // Square world units (holes subtract).
    static double Area(const ClipperLib::Paths& clean);
    // An empty rectangle (left > right) for no points.
    static ClipperLib::IntRect Bounds(const ClipperLib::Paths& paths);
    static bool Overlap(const ClipperLib::IntRect& a, const ClipperLib::IntRect& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    }

private:
    // Clipper joins an outline's edges in a sweep that slows with the square of the edges
    // sharing a row: a subpath longer than kLongSubpath is stroked in pieces of kPiecePoints.
    static constexpr size_t kLongSubpath = 4096;
    static constexpr size_t kPiecePoints = 128;
    static void StrokeInPieces(const ClipperLib::Path& p, bool closed, ClipperLib::JoinType join,
                               ClipperLib::EndType openEnd, double miterLimit, double arcTolerance, double delta,
                               ClipperLib::Paths& out);
};

}  // namespace Engine
