#include "engine/vector/PolygonOps.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {
using ClipperLib::cInt;
using ClipperLib::Paths;

// Far beyond any canvas, small enough that Clipper's products stay exact.
constexpr double kMaxWorld = 1e6;
constexpr double kAreaScale = 1.0 / (PolygonOps::kUnitsPerWorld * PolygonOps::kUnitsPerWorld);

void Collect(const ClipperLib::PolyNode& outer, double minUnits, Paths& out) {
    double net = ClipperLib::Area(outer.Contour);
    for (const ClipperLib::PolyNode* hole : outer.Childs) net += ClipperLib::Area(hole->Contour);
    if (std::fabs(net) >= minUnits) {
        out.push_back(outer.Contour);
        for (const ClipperLib::PolyNode* hole : outer.Childs) out.push_back(hole->Contour);
    }
    for (const ClipperLib::PolyNode* hole : outer.Childs)
        for (const ClipperLib::PolyNode* island : hole->Childs) Collect(*island, minUnits, out);
}

Paths FromTree(const ClipperLib::PolyTree& tree, double minArea) {
    Paths out;
    const double minUnits = minArea / kAreaScale;
    for (const ClipperLib::PolyNode* outer : tree.Childs)
        if (!outer->IsOpen()) Collect(*outer, minUnits, out);
    return out;
}

Paths Run(ClipperLib::ClipType type, const Paths& subject, const Paths& clip, ClipperLib::PolyFillType fill,
          double minArea) {
    try {
        ClipperLib::Clipper c;
        c.AddPaths(subject, ClipperLib::ptSubject, true);
        if (!clip.empty()) c.AddPaths(clip, ClipperLib::ptClip, true);
        if (minArea > 0) {
            ClipperLib::PolyTree tree;
            c.Execute(type, tree, fill, fill);
            return FromTree(tree, minArea);
        }
        Paths out;
        c.Execute(type, out, fill, fill);
        return out;
    } catch (const ClipperLib::clipperException&) {
        return {};  // coordinates are clamped on the way in, so this is not expected
    }
}
}  // namespace

ClipperLib::IntPoint PolygonOps::ToInt(double x, double y) {
    auto conv = [](double v) -> cInt {
        if (!(v == v)) return 0;
        v = std::clamp(v, -kMaxWorld, kMaxWorld);
        return static_cast<cInt>(std::llround(v * kUnitsPerWorld));
    };
    return {conv(x), conv(y)};
}

ClipperLib::Path PolygonOps::Rectangle(double x0, double y0, double x1, double y1) {
    return {ToInt(x0, y0), ToInt(x1, y0), ToInt(x1, y1), ToInt(x0, y1)};
}

ClipperLib::Paths PolygonOps::Fill(const std::vector<Subpath>& subpaths, FillRule rule) {
    Paths in;
    for (const Subpath& s : subpaths) {
        if (s.points.size() < 3) continue;
        ClipperLib::Path p;
        p.reserve(s.points.size());
        for (const PathPoint& pt : s.points) p.push_back(ToInt(pt.x, pt.y));
        in.push_back(std::move(p));
    }
    if (in.empty()) return {};
    return Run(ClipperLib::ctUnion, in, {}, rule == FillRule::NonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd,
               0);
}

ClipperLib::Paths PolygonOps::Stroke(const std::vector<Subpath>& subpaths, const StrokeStyle& style, double tolerance) {
    if (!(style.width > 0)) return {};
    const double delta = std::min(style.width, kMaxWorld) * 0.5 * kUnitsPerWorld;
    ClipperLib::JoinType join = ClipperLib::jtMiter;
    if (style.join == LineJoin::Round) join = ClipperLib::jtRound;
    // Clipper has no bevel; its square join cuts the corner at the stroke's half width, close
    // to a bevel and never past the miter.
    if (style.join == LineJoin::Bevel) join = ClipperLib::jtSquare;
    ClipperLib::EndType openEnd = ClipperLib::etOpenButt;
    if (style.cap == LineCap::Round) openEnd = ClipperLib::etOpenRound;
    if (style.cap == LineCap::Square) openEnd = ClipperLib::etOpenSquare;
    try {
        ClipperLib::ClipperOffset offset(std::max(style.miterLimit, 1.0), std::max(tolerance * kUnitsPerWorld, 1.0));
        for (const Subpath& s : subpaths) {
            if (s.points.empty()) continue;
            ClipperLib::Path p;
            p.reserve(s.points.size());
            for (const PathPoint& pt : s.points) p.push_back(ToInt(pt.x, pt.y));
            if (s.closed && p.size() >= 2) {
                offset.AddPath(p, join, ClipperLib::etClosedLine);
            } else {
                // A zero-length subpath still shows round and square caps. Clipper draws a lone
                // point as a circle for a round join, else as a square.
                if (p.size() == 1) {
                    if (openEnd == ClipperLib::etOpenButt) continue;
                    offset.AddPath(p, openEnd == ClipperLib::etOpenRound ? ClipperLib::jtRound : ClipperLib::jtSquare,
                                   openEnd);
                    continue;
                }
                offset.AddPath(p, join, openEnd);
            }
        }
        Paths out;
        offset.Execute(out, delta);
        return out;
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
}

ClipperLib::Paths PolygonOps::Union(const ClipperLib::Paths& a) {
    return Run(ClipperLib::ctUnion, a, {}, ClipperLib::pftNonZero, 0);
}

ClipperLib::Paths PolygonOps::Intersect(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip) {
    return Run(ClipperLib::ctIntersection, subject, clip, ClipperLib::pftNonZero, 0);
}

ClipperLib::Paths PolygonOps::Difference(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                                         double minArea) {
    return Run(ClipperLib::ctDifference, subject, clip, ClipperLib::pftNonZero, minArea);
}

ClipperLib::Paths PolygonOps::DropSlivers(const ClipperLib::Paths& clean, double minArea) {
    return Run(ClipperLib::ctUnion, clean, {}, ClipperLib::pftNonZero, minArea);
}

ClipperLib::Path PolygonOps::CropToRect(const ClipperLib::Path& path, const ClipperLib::IntRect& rect) {
    ClipperLib::Path in = path, out;
    // One pass per side: keep what is inside, add the crossing points.
    for (int side = 0; side < 4 && !in.empty(); ++side) {
        auto inside = [&](const ClipperLib::IntPoint& p) {
            switch (side) {
                case 0: return p.X >= rect.left;
                case 1: return p.X <= rect.right;
                case 2: return p.Y >= rect.top;
                default: return p.Y <= rect.bottom;
            }
        };
        auto cross = [&](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
            const bool vertical = side < 2;
            const cInt edge = side == 0 ? rect.left : side == 1 ? rect.right : side == 2 ? rect.top : rect.bottom;
            const double t = vertical ? double(edge - a.X) / double(b.X - a.X) : double(edge - a.Y) / double(b.Y - a.Y);
            if (vertical) return ClipperLib::IntPoint(edge, a.Y + static_cast<cInt>(std::llround(t * double(b.Y - a.Y))));
            return ClipperLib::IntPoint(a.X + static_cast<cInt>(std::llround(t * double(b.X - a.X))), edge);
        };
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const ClipperLib::IntPoint& cur = in[i];
            const ClipperLib::IntPoint& prev = in[(i + in.size() - 1) % in.size()];
            const bool ci = inside(cur), pi = inside(prev);
            if (ci != pi) out.push_back(cross(prev, cur));
            if (ci) out.push_back(cur);
        }
        std::swap(in, out);
    }
    return in.size() >= 3 ? in : ClipperLib::Path();
}

double PolygonOps::Area(const ClipperLib::Paths& clean) {
    double a = 0;
    for (const ClipperLib::Path& p : clean) a += ClipperLib::Area(p);
    return a * kAreaScale;
}

ClipperLib::IntRect PolygonOps::Bounds(const ClipperLib::Paths& paths) {
    ClipperLib::IntRect r{std::numeric_limits<cInt>::max(), std::numeric_limits<cInt>::max(),
                          std::numeric_limits<cInt>::min(), std::numeric_limits<cInt>::min()};
    for (const ClipperLib::Path& p : paths)
        for (const ClipperLib::IntPoint& pt : p) {
            r.left = std::min(r.left, pt.X);
            r.right = std::max(r.right, pt.X);
            r.top = std::min(r.top, pt.Y);
            r.bottom = std::max(r.bottom, pt.Y);
        }
    return r;
}

}  // namespace Engine
