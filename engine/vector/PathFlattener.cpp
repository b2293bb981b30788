/*
 * Turns path commands (moves, lines, Bézier curves, elliptical arcs, closes) into polylines in
 * world space that stay near the true curve. The current point is kept in the caller's
 * coordinates, while points pass through the transform before AddWorld stores them, so the
 * tolerance is in world units. Drawing commands extend one subpath in progress; a move, a close or
 * Take() ends it and files it among the finished ones. Commands depend on the point the previous
 * one left, so they must arrive in path order.
 */
#include "engine/vector/PathFlattener.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr int kMaxSegments = 4096;

// Segments for a curve whose second derivative is bounded by `dd`: a uniform split into n parts
// stays within dd / (8 n^2) of the curve.
int SegmentsFor(double dd, double tolerance) {
    // With dd = 18 and tolerance 0.25 this is sqrt(18 / 2) = 3 segments.
    const double n = std::ceil(std::sqrt(dd / (8.0 * tolerance)));
    // Negated so that NaN, as well as the 0 of a straight curve, gives one segment.
    if (!(n >= 1.0)) return 1;
    return n > kMaxSegments ? kMaxSegments : static_cast<int>(n);
}

double Len(double x, double y) { return std::sqrt(x * x + y * y); }
}  // namespace

// The floor keeps the tolerance a positive divisor; NaN fails the comparison and takes it too.
PathFlattener::PathFlattener(const Affine2D& toWorld, double tolerance)
    : m_(toWorld), tolerance_(tolerance > 1e-9 ? tolerance : 1e-9) {}

// Counts path commands, not the chords they produce. A limit of 0 or less means none; a refused
// command leaves the current point and the subpath as they were.
bool PathFlattener::CountSegment() {
    if (segmentLimit_ > 0 && segments_ >= segmentLimit_) {
        overLimit_ = true;
        return false;
    }
    ++segments_;
    return true;
}

void PathFlattener::AddWorld(double wx, double wy) {
    if (!current_.points.empty()) {
        const PathPoint& last = current_.points.back();
        if (last.x == wx && last.y == wy) return;
    }
    current_.points.push_back({wx, wy});
}

void PathFlattener::FinishSubpath() {
    // A subpath that only moved has drawn nothing and is dropped.
    if (open_ && drew_) done_.push_back(std::move(current_));
    current_ = Subpath();
    open_ = false;
    drew_ = false;
}

void PathFlattener::EnsureOpen() {
    // Drawing straight after a close opens a new subpath at the current point, which Close() set
    // to the old start.
    if (open_) return;
    open_ = true;
    drew_ = false;
    startX_ = curX_;
    startY_ = curY_;
    double wx, wy;
    m_.Apply(curX_, curY_, wx, wy);
    AddWorld(wx, wy);
}

void PathFlattener::MoveTo(double x, double y) {
    FinishSubpath();
    curX_ = x;
    curY_ = y;
    EnsureOpen();
}

void PathFlattener::LineTo(double x, double y) {
    if (!CountSegment()) return;
    EnsureOpen();
    double wx, wy;
    m_.Apply(x, y, wx, wy);
    AddWorld(wx, wy);
    drew_ = true;
    curX_ = x;
    curY_ = y;
}

void PathFlattener::QuadTo(double x1, double y1, double x, double y) {
    if (!CountSegment()) return;
    EnsureOpen();
    double p0x, p0y, p1x, p1y, p2x, p2y;
    m_.Apply(curX_, curY_, p0x, p0y);
    m_.Apply(x1, y1, p1x, p1y);
    m_.Apply(x, y, p2x, p2y);
    // An affine map of a Bézier curve is the curve of the mapped control points, so the bound is
    // taken in world units.
    const double dd = 2.0 * Len(p0x - 2 * p1x + p2x, p0y - 2 * p1y + p2y);
    const int n = SegmentsFor(dd, tolerance_);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        AddWorld(u * u * p0x + 2 * u * t * p1x + t * t * p2x, u * u * p0y + 2 * u * t * p1y + t * t * p2y);
    }
    AddWorld(p2x, p2y);
    drew_ = true;
    curX_ = x;
    curY_ = y;
}

void PathFlattener::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (!CountSegment()) return;
    EnsureOpen();
    double p0x, p0y, p1x, p1y, p2x, p2y, p3x, p3y;
    m_.Apply(curX_, curY_, p0x, p0y);
    m_.Apply(x1, y1, p1x, p1y);
    m_.Apply(x2, y2, p2x, p2y);
    m_.Apply(x, y, p3x, p3y);
    // A cubic's second derivative runs linearly between these two end values, so the larger bounds
    // it throughout.
    const double dd =
        6.0 * std::max(Len(p0x - 2 * p1x + p2x, p0y - 2 * p1y + p2y), Len(p1x - 2 * p2x + p3x, p1y - 2 * p2y + p3y));
    const int n = SegmentsFor(dd, tolerance_);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        AddWorld(b0 * p0x + b1 * p1x + b2 * p2x + b3 * p3x, b0 * p0y + b1 * p1y + b2 * p2y + b3 * p3y);
    }
    AddWorld(p3x, p3y);
    drew_ = true;
    curX_ = x;
    curY_ = y;
}

void PathFlattener::ArcTo(double rx, double ry, double xAxisRotationDegrees, bool largeArc, bool sweep, double x,
                          double y) {
    if (!CountSegment()) return;
    const double x0 = curX_, y0 = curY_;
    if (x0 == x && y0 == y) {
        EnsureOpen();
        drew_ = true;
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        LineTo(x, y);
        return;
    }
    // Endpoint to centre parameterisation.
    const double phi = xAxisRotationDegrees * std::numbers::pi / 180.0;
    const double cs = std::cos(phi), sn = std::sin(phi);
    const double dx2 = (x0 - x) / 2, dy2 = (y0 - y) / 2;
    const double x1p = cs * dx2 + sn * dy2, y1p = -sn * dx2 + cs * dy2;
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Radii too small to span the end points grow until they just do: radius 1 from (0,0) to (4,0)
    // gives lambda 4, radius 2 and centre (2,0).
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
    // Two ellipses fit the end points; the sign picks the centre. From (1,0) to (0,1) with radius
    // 1 and the small arc, sweep gives centre (0,0), no sweep (1,1).
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    const double cx = cs * cxp - sn * cyp + (x0 + x) / 2, cy = sn * cxp + cs * cyp + (y0 + y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double dtheta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    // atan2 gives the shorter turn, so a full turn is added or taken when its sign disagrees with
    // `sweep`: -90 degrees becomes 270.
    if (!sweep && dtheta > 0) dtheta -= 2 * std::numbers::pi;
    if (sweep && dtheta < 0) dtheta += 2 * std::numbers::pi;

    // Sampled on the ellipse itself: a chord of angle step d strays at most R (1 - cos(d / 2))
    // from an arc of radius R, R being the largest radius after the transform.
    const double ta = m_.a * m_.a + m_.b * m_.b, tb = m_.a * m_.c + m_.b * m_.d, tc = m_.c * m_.c + m_.d * m_.d;
    // The largest singular value of the transform's linear part: scaling by 3 and 2 gives sqrt(6.5
    // + 2.5) = 3.
    const double stretch = std::sqrt((ta + tc) / 2 + std::sqrt((ta - tc) * (ta - tc) / 4 + tb * tb));
    const double radius = std::max(rx, ry) * stretch;
    double step = radius > tolerance_ ? 2 * std::acos(1 - tolerance_ / radius) : std::numbers::pi / 2;
    if (!(step > 0)) step = std::numbers::pi / 2;
    const int parts = std::clamp(static_cast<int>(std::ceil(std::fabs(dtheta) / step)), 1, kMaxSegments);
    EnsureOpen();
    for (int i = 1; i < parts; ++i) {
        const double t = theta1 + dtheta * i / parts;
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        double wx, wy;
        m_.Apply(cx + cs * ex - sn * ey, cy + sn * ex + cs * ey, wx, wy);
        AddWorld(wx, wy);
    }
    // The given end point is used rather than the computed one, so rounding leaves no gap before
    // the next segment.
    double wx, wy;
    m_.Apply(x, y, wx, wy);
    AddWorld(wx, wy);
    drew_ = true;
    curX_ = x;
    curY_ = y;
}

void PathFlattener::Close() {
    if (!CountSegment()) return;
    if (!open_) return;
    // Set even without a line, so a move followed directly by a close is kept as a one-point
    // closed subpath.
    drew_ = true;
    current_.closed = true;
    // A closing point equal to the start is implied.
    if (current_.points.size() > 1) {
        const PathPoint& a = current_.points.front();
        const PathPoint& b = current_.points.back();
        if (a.x == b.x && a.y == b.y) current_.points.pop_back();
    }
    FinishSubpath();
    curX_ = startX_;
    curY_ = startY_;
}

std::vector<Subpath> PathFlattener::Take() {
    // Files the subpath still in progress, which stays unclosed. The segment count and current
    // point are not reset.
    FinishSubpath();
    return std::move(done_);
}

}  // namespace Engine
