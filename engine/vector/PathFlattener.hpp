#pragma once
// Turns path commands in user space into polylines in world space, curves flattened adaptively.
#include <cstddef>
#include <vector>

#include "engine/vector/Affine2D.hpp"

namespace Engine {

struct PathPoint {
    double x = 0, y = 0;
};

struct Subpath {
    std::vector<PathPoint> points;  // world space
    bool closed = false;            // ended by a closepath
};

class PathFlattener {
public:
    // `tolerance` is the largest distance, in world units, between a curve and its polyline.
    PathFlattener(const Affine2D& toWorld, double tolerance);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void QuadTo(double x1, double y1, double x, double y);
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y);
    // The SVG elliptical arc from the current point; degenerate radii give a line.
    void ArcTo(double rx, double ry, double xAxisRotationDegrees, bool largeArc, bool sweep, double x, double y);
    void Close();

    // Current point in user space.
    double CurrentX() const { return curX_; }
    double CurrentY() const { return curY_; }

    // Subpaths that drew something; a lone moveto gives none.
    std::vector<Subpath> Take();

    // Segments (lines, curves, arcs, closes) past `limit` are left out; 0 takes them all.
    void LimitSegments(size_t limit) { segmentLimit_ = limit; }
    bool OverLimit() const { return overLimit_; }

private:
    void EnsureOpen();
    void AddWorld(double wx, double wy);
    void FinishSubpath();
    bool CountSegment();

    Affine2D m_;
    double tolerance_;
    std::vector<Subpath> done_;
    Subpath current_;
    bool open_ = false;
    bool drew_ = false;
    double curX_ = 0, curY_ = 0, startX_ = 0, startY_ = 0;
    size_t segments_ = 0, segmentLimit_ = 0;
    bool overLimit_ = false;
};

}  // namespace Engine
