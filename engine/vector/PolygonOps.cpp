#include "engine/vector/PolygonOps.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/routine/ParallelFor.hpp"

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

Paths RunWhole(ClipperLib::ClipType type, const Paths& subject, const Paths& clip, ClipperLib::PolyFillType fill,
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

size_t PointCount(const Paths& paths) {
    size_t n = 0;
    for (const ClipperLib::Path& p : paths) n += p.size();
    return n;
}

// Clipper's sweep keeps the edges crossing the current row in a list it searches for every
// edge it inserts: a long contour whose edges share the same rows (a wavy line across the
// picture) costs the square of its length. Cut into vertical strips, each run sees only the
// edges of its strip, and the strips' results, inside their strips, never overlap.
constexpr size_t kStripeAbove = 20000;   // points of an operation run whole
constexpr size_t kPointsPerStrip = 256;  // about, in a striped run

struct Strips {
    cInt left = 0, width = 1;
    int count = 1;
    int Of(cInt x) const { return static_cast<int>(std::clamp<cInt>((x - left) * count / width, 0, count - 1)); }
    cInt Edge(int k) const { return left + (width * k + count - 1) / count; }  // strip k starts here
};

// Each contour cut among the strips it enters: in each, its points inside and where it
// crosses the strip's edges. A stretch outside is replaced by a short detour just outside the
// edge it left by, each detour its own distance out so that no two run along one line (Clipper
// mishandles overlapping edges); the detours change the winding only outside the strip, and
// every strip's result is cut to the strip.
void SplitIntoStrips(const Paths& paths, const Strips& strips, std::vector<Paths>& out) {
    struct Slot {
        int path = -1;
        bool outside = false;  // left the strip, not back yet
        cInt away = 0, y = 0;  // the detour's line, and where it left
        bool startsOutside = false;
        cInt firstY = 0;
    };
    std::vector<Slot> slots(static_cast<size_t>(strips.count));
    std::vector<int> touched;
    std::vector<cInt> detours(static_cast<size_t>(strips.count), 0);
    for (const ClipperLib::Path& p : paths) {
        const size_t n = p.size();
        if (n < 3) continue;
        auto path = [&](int k) -> ClipperLib::Path& {
            Slot& slot = slots[static_cast<size_t>(k)];
            Paths& ps = out[static_cast<size_t>(k)];
            if (slot.path < 0) {
                slot.path = static_cast<int>(ps.size());
                ps.emplace_back();
                touched.push_back(k);
            }
            return ps[static_cast<size_t>(slot.path)];
        };
        auto put = [](ClipperLib::Path& path, const ClipperLib::IntPoint& pt) {
            if (path.empty() || !(path.back() == pt)) path.push_back(pt);
        };
        auto enter = [&](int k, const ClipperLib::IntPoint& pt) {
            Slot& slot = slots[static_cast<size_t>(k)];
            const bool fresh = slot.path < 0;
            ClipperLib::Path& ps = path(k);
            if (fresh) {
                slot.startsOutside = true;
                slot.firstY = pt.Y;
            } else if (slot.outside) {
                put(ps, {slot.away, slot.y});
                put(ps, {slot.away, pt.Y});
            }
            slot.outside = false;
            put(ps, pt);
        };
        // `side` +1 when it leaves by the strip's right edge, -1 by its left.
        auto leave = [&](int k, const ClipperLib::IntPoint& pt, int side) {
            Slot& slot = slots[static_cast<size_t>(k)];
            put(path(k), pt);
            slot.outside = true;
            slot.away = pt.X + side * ++detours[static_cast<size_t>(k)];
            slot.y = pt.Y;
        };
        for (size_t i = 0; i < n; ++i) {
            const ClipperLib::IntPoint& a = p[i];
            const ClipperLib::IntPoint& b = p[i + 1 < n ? i + 1 : 0];
            const int sa = strips.Of(a.X), sb = strips.Of(b.X);
            put(path(sa), a);
            if (sa == sb) continue;
            const int step = sb > sa ? 1 : -1;
            for (int k = sa; k != sb; k += step) {
                // The edge between strips k and k + step, crossed at one point for both.
                const cInt x = strips.Edge(step > 0 ? k + 1 : k);
                const double t = double(x - a.X) / double(b.X - a.X);
                const ClipperLib::IntPoint cross(x, a.Y + static_cast<cInt>(std::llround(t * double(b.Y - a.Y))));
                leave(k, cross, step);
                enter(k + step, cross);
            }
        }
        for (int k : touched) {
            Slot& slot = slots[static_cast<size_t>(k)];
            ClipperLib::Path& ps = out[static_cast<size_t>(k)][static_cast<size_t>(slot.path)];
            // Around the end of the contour: from its last exit back to its first entry.
            if (slot.outside && slot.startsOutside) {
                put(ps, {slot.away, slot.y});
                put(ps, {slot.away, slot.firstY});
            }
            if (ps.size() < 3) out[static_cast<size_t>(k)].pop_back();
            slot = Slot();
        }
        touched.clear();
    }
}

// Contours go to every strip they reach, whole, and each strip's result is cut to the strip;
// only a contour too long to be repeated in all its strips is split among them.
void SortIntoStrips(const Paths& paths, const Strips& strips, std::vector<Paths>& out) {
    Paths longOnes;
    for (const ClipperLib::Path& p : paths) {
        if (p.size() < 3) continue;
        const ClipperLib::IntRect b = PolygonOps::Bounds({p});
        const int first = strips.Of(b.left), last = strips.Of(b.right);
        if (p.size() * static_cast<size_t>(last - first + 1) > 4 * kPointsPerStrip + p.size()) {
            longOnes.push_back(p);
            continue;
        }
        for (int k = first; k <= last; ++k) out[static_cast<size_t>(k)].push_back(p);
    }
    SplitIntoStrips(longOnes, strips, out);
}

Paths Run(ClipperLib::ClipType type, const Paths& subject, const Paths& clip, ClipperLib::PolyFillType fill,
          double minArea) {
    const size_t points = PointCount(subject) + PointCount(clip);
    if (points <= kStripeAbove) return RunWhole(type, subject, clip, fill, minArea);
    const ClipperLib::IntRect box = PolygonOps::Bounds(subject);
    const ClipperLib::IntRect all = PolygonOps::Bounds(clip.empty() ? subject : [&] {
        Paths both = {PolygonOps::Rectangle(0, 0, 0, 0)};
        both[0] = {{box.left, box.top}, {box.right, box.bottom}};
        const ClipperLib::IntRect c = PolygonOps::Bounds(clip);
        both.push_back({{c.left, c.top}, {c.right, c.bottom}});
        return both;
    }());
    Strips strips;
    strips.left = box.left;
    strips.width = std::max<cInt>(1, box.right - box.left + 1);
    strips.count = static_cast<int>(std::clamp<size_t>(points / kPointsPerStrip, 2, 8192));
    std::vector<Paths> subjects(static_cast<size_t>(strips.count)), clips(static_cast<size_t>(strips.count));
    SortIntoStrips(subject, strips, subjects);
    if (!clip.empty()) SortIntoStrips(clip, strips, clips);
    std::vector<Paths> parts(static_cast<size_t>(strips.count));
    ParallelFor(parts.size(), std::thread::hardware_concurrency(), [&](size_t i) {
        const int k = static_cast<int>(i);
        if (subjects[i].empty()) return;
        // The strip's own rectangle; the outer strips reach past everything.
        const cInt x0 = k == 0 ? all.left - 1 : strips.Edge(k);
        const cInt x1 = k == strips.count - 1 ? all.right + 1 : strips.Edge(k + 1);
        const Paths cell = {{{x0, all.top - 1}, {x1, all.top - 1}, {x1, all.bottom + 1}, {x0, all.bottom + 1}}};
        // Pieces cut at a strip's edge are not whole: slivers are told apart by area only when
        // the run is whole.
        if (type == ClipperLib::ctUnion) {
            parts[i] = RunWhole(ClipperLib::ctIntersection, subjects[i], cell, fill, 0);
        } else {
            const Paths cut = RunWhole(type, subjects[i], clips[i], fill, 0);
            parts[i] = RunWhole(ClipperLib::ctIntersection, cut, cell, ClipperLib::pftNonZero, 0);
        }
    });
    Paths out;
    for (Paths& part : parts)
        out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    return out;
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
    const double miterLimit = std::max(style.miterLimit, 1.0);
    const double arcTolerance = std::max(tolerance * kUnitsPerWorld, 1.0);
    try {
        ClipperLib::ClipperOffset offset(miterLimit, arcTolerance);
        // A long subpath is stroked piece by piece (see StrokeInPieces), then joined up.
        Paths pieces;
        for (const Subpath& s : subpaths) {
            if (s.points.empty()) continue;
            ClipperLib::Path p;
            p.reserve(s.points.size());
            for (const PathPoint& pt : s.points) p.push_back(ToInt(pt.x, pt.y));
            if (p.size() > kLongSubpath) {
                StrokeInPieces(p, s.closed, join, openEnd, miterLimit, arcTolerance, delta, pieces);
            } else if (s.closed && p.size() >= 2) {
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
        if (pieces.empty()) return out;
        pieces.insert(pieces.end(), std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
        return Union(pieces);
    } catch (const ClipperLib::clipperException&) { return {}; }
}

void PolygonOps::StrokeInPieces(const ClipperLib::Path& p, bool closed, ClipperLib::JoinType join,
                                ClipperLib::EndType openEnd, double miterLimit, double arcTolerance, double delta,
                                ClipperLib::Paths& out) {
    // Pieces overlap by one segment, so every inner point is inside some piece and gets its
    // join; their own ends are butt ends, inside the next piece's outline.
    ClipperLib::Path line = p;
    if (closed) {
        line.push_back(p[0]);
        line.push_back(p[1]);  // the join at the first point
    }
    const size_t n = line.size();
    std::vector<size_t> starts;
    for (size_t start = 0; start + 1 < n; start += kPiecePoints - 2) {
        starts.push_back(start);
        if (start + kPiecePoints >= n) break;
    }
    std::vector<Paths> outlines(starts.size());
    ParallelFor(starts.size(), std::thread::hardware_concurrency(), [&](size_t i) {
        const size_t start = starts[i], end = std::min(n, start + kPiecePoints);
        const ClipperLib::Path piece(line.begin() + static_cast<std::ptrdiff_t>(start),
                                     line.begin() + static_cast<std::ptrdiff_t>(end));
        try {
            ClipperLib::ClipperOffset offset(miterLimit, arcTolerance);
            offset.AddPath(piece, join, ClipperLib::etOpenButt);
            offset.Execute(outlines[i], delta);
        } catch (const ClipperLib::clipperException&) { outlines[i].clear(); }
    });
    for (Paths& o : outlines)
        out.insert(out.end(), std::make_move_iterator(o.begin()), std::make_move_iterator(o.end()));
    if (closed || openEnd == ClipperLib::etOpenButt) return;
    // The caps of the whole path: a round cap is a disc on the end point, a square one the
    // last segment carried on for half the width.
    for (const bool atStart : {true, false}) {
        const ClipperLib::IntPoint tip = atStart ? p.front() : p.back();
        ClipperLib::ClipperOffset cap(miterLimit, arcTolerance);
        if (openEnd == ClipperLib::etOpenRound) {
            cap.AddPath({tip}, ClipperLib::jtRound, ClipperLib::etOpenRound);
        } else {
            // The nearest point that is not the tip gives the direction.
            ClipperLib::IntPoint from = tip;
            for (size_t i = 1; i < p.size() && from == tip; ++i) from = atStart ? p[i] : p[p.size() - 1 - i];
            const double dx = double(tip.X - from.X), dy = double(tip.Y - from.Y), len = std::hypot(dx, dy);
            if (len == 0) continue;
            const ClipperLib::IntPoint beyond(tip.X + static_cast<cInt>(std::llround(dx / len * delta)),
                                              tip.Y + static_cast<cInt>(std::llround(dy / len * delta)));
            cap.AddPath({tip, beyond}, ClipperLib::jtMiter, ClipperLib::etOpenButt);
        }
        Paths disc;
        cap.Execute(disc, delta);
        out.insert(out.end(), std::make_move_iterator(disc.begin()), std::make_move_iterator(disc.end()));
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
            if (vertical)
                return ClipperLib::IntPoint(edge, a.Y + static_cast<cInt>(std::llround(t * double(b.Y - a.Y))));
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
