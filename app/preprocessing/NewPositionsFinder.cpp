#include "app/preprocessing/NewPositionsFinder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Log.hpp"

using Engine::Vector2;

namespace Tintora::Preprocessing {

namespace {

constexpr float kLargest = 3.4028235e38f;
constexpr float kEpsilon = 1.4e-45f;

const Engine::VectorShape* FirstShape(const Engine::VectorLayer& layer) {
    return layer.shapes.empty() ? nullptr : &layer.shapes.front();
}

// Calls f(a, b, c) for every whole triangle whose indices are in range.
template <class F>
void ForEachTriangle(const Engine::VectorShape& shape, F&& f) {
    const auto& v = shape.vertices;
    const auto& t = shape.triangles;
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        if (t[k] >= v.size() || t[k + 1] >= v.size() || t[k + 2] >= v.size()) continue;
        f(v[t[k]], v[t[k + 1]], v[t[k + 2]]);
    }
}

bool StrictlyBetween(float x, float a, float b) { return (x > a && x < b) || (x > b && x < a); }

float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

// Points by the cell of a fine grid they fall in. Two points the same by SamePoint lie in one
// cell or in neighbouring ones, so Near(p) sees every id added at a point equal to p.
class PointIndex {
public:
    void Add(Vector2 p, int id) { cells_[Key(Cell(p.x), Cell(p.y))].push_back(id); }
    template <class F>
    void Near(Vector2 p, F&& f) const {
        const int64_t cx = Cell(p.x), cy = Cell(p.y);
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dx = -1; dx <= 1; ++dx) {
                auto it = cells_.find(Key(cx + dx, cy + dy));
                if (it == cells_.end()) continue;
                for (int id : it->second) f(id);
            }
    }

private:
    static constexpr double kCell = 1e-3;
    static int64_t Cell(float v) {
        const double c = std::floor(static_cast<double>(v) / kCell);
        // Far-off or broken coordinates share the outermost cells: slower, never wrong.
        return static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
    }
    static uint64_t Key(int64_t x, int64_t y) {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull);
    }
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};

// Contour edges in the cells of a coarse grid their bounding boxes cover. The distance of a
// point to an edge is never below its distance to the edge's box, so a search that widens
// ring by ring can stop once the rings left are farther than the nearest edge found.
class EdgeGrid {
public:
    explicit EdgeGrid(const std::vector<Contour>& contours) {
        for (const Contour& c : contours)
            for (const Edge& e : c.Edges) edges_.push_back(&e);
        // A few edges are searched faster one by one.
        if (edges_.size() < 48) return;
        float x0 = kLargest, y0 = kLargest, x1 = -kLargest, y1 = -kLargest;
        for (const Edge* e : edges_) {
            x0 = std::min({x0, e->V1.x, e->V2.x}), x1 = std::max({x1, e->V1.x, e->V2.x});
            y0 = std::min({y0, e->V1.y, e->V2.y}), y1 = std::max({y1, e->V1.y, e->V2.y});
        }
        if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
        const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(edges_.size()))), 1, 512);
        origin_ = {x0, y0};
        size_ = std::max({(x1 - x0) / static_cast<float>(side), (y1 - y0) / static_cast<float>(side), 1e-6f});
        cols_ = std::max(1, static_cast<int>(std::ceil((x1 - x0) / size_)) + 1);
        rows_ = std::max(1, static_cast<int>(std::ceil((y1 - y0) / size_)) + 1);
        cells_.resize(static_cast<size_t>(cols_) * static_cast<size_t>(rows_));
        for (size_t i = 0; i < edges_.size(); ++i) {
            const Edge& e = *edges_[i];
            const int cx0 = CellX(std::min(e.V1.x, e.V2.x)), cx1 = CellX(std::max(e.V1.x, e.V2.x));
            const int cy0 = CellY(std::min(e.V1.y, e.V2.y)), cy1 = CellY(std::max(e.V1.y, e.V2.y));
            for (int y = cy0; y <= cy1; ++y)
                for (int x = cx0; x <= cx1; ++x)
                    cells_[static_cast<size_t>(y) * cols_ + x].push_back(static_cast<int>(i));
        }
        seen_.assign(edges_.size(), 0);
        gridded_ = true;
    }

    // The smallest distance from p to any contour edge, as a search of every edge gives it.
    float Nearest(Vector2 p) {
        float best = kLargest;
        if (!gridded_) {
            for (const Edge* e : edges_) best = std::min(best, NewPositionsFinder::DistanceToEdge(*e, p));
            return best;
        }
        ++stamp_;
        const int px = CellX(p.x), py = CellY(p.y);
        const int reach = std::max({px, cols_ - 1 - px, py, rows_ - 1 - py});
        for (int r = 0; r <= reach; ++r) {
            for (int y = py - r; y <= py + r; ++y) {
                if (y < 0 || y >= rows_) continue;
                const bool edgeRow = y == py - r || y == py + r;
                for (int x = px - r; x <= px + r; x += edgeRow ? 1 : 2 * r) {
                    if (x >= 0 && x < cols_)
                        for (int id : cells_[static_cast<size_t>(y) * cols_ + x]) {
                            if (seen_[static_cast<size_t>(id)] == stamp_) continue;
                            seen_[static_cast<size_t>(id)] = stamp_;
                            best =
                                std::min(best, NewPositionsFinder::DistanceToEdge(*edges_[static_cast<size_t>(id)], p));
                        }
                    if (r == 0) break;
                }
            }
            // Edges not seen yet lie wholly outside the block of cells searched so far.
            const float left = p.x - (origin_.x + static_cast<float>(px - r) * size_);
            const float right = origin_.x + static_cast<float>(px + r + 1) * size_ - p.x;
            const float below = p.y - (origin_.y + static_cast<float>(py - r) * size_);
            const float above = origin_.y + static_cast<float>(py + r + 1) * size_ - p.y;
            const float outside = std::min({left, right, below, above});
            // A margin well above the float error of the distance formula keeps the result exact.
            if (outside > best + 1e-4f) break;
        }
        return best;
    }

private:
    int CellX(float x) const { return std::clamp(static_cast<int>(std::floor((x - origin_.x) / size_)), 0, cols_ - 1); }
    int CellY(float y) const { return std::clamp(static_cast<int>(std::floor((y - origin_.y) / size_)), 0, rows_ - 1); }

    std::vector<const Edge*> edges_;
    std::vector<std::vector<int>> cells_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    Vector2 origin_;
    float size_ = 1.0f;
    int cols_ = 1, rows_ = 1;
    bool gridded_ = false;
};

}  // namespace

std::vector<Contour> NewPositionsFinder::FindContours(const Engine::VectorLayer& layer) {
    std::vector<Contour> result;
    const Engine::VectorShape* shape = FirstShape(layer);
    if (!shape) return result;

    // The outline: an edge offered again cancels the first live one equal to it. Edges keep the
    // order they were offered in; `alive` stands for the removals.
    std::vector<Edge> edges;
    std::vector<char> alive;
    PointIndex ends;
    ForEachTriangle(*shape, [&](Vector2 a, Vector2 b, Vector2 c) {
        for (const Edge e : {Edge{a, b}, Edge{b, c}, Edge{a, c}}) {
            int first = -1;
            ends.Near(e.V1, [&](int id) {
                if (alive[static_cast<size_t>(id)] && (first < 0 || id < first) &&
                    edges[static_cast<size_t>(id)].Equals(e))
                    first = id;
            });
            if (first >= 0) {
                alive[static_cast<size_t>(first)] = 0;
                continue;
            }
            const int id = static_cast<int>(edges.size());
            edges.push_back(e);
            alive.push_back(1);
            ends.Add(e.V1, id);
            ends.Add(e.V2, id);
        }
    });

    // The remaining edges in order, as a list that can drop any of them.
    const int n = static_cast<int>(edges.size());
    std::vector<int> next(static_cast<size_t>(n) + 1, n), prev(static_cast<size_t>(n) + 1, -1);
    int head = n;
    for (int i = n - 1, after = n; i >= 0; --i) {
        if (!alive[static_cast<size_t>(i)]) continue;
        next[static_cast<size_t>(i)] = after;
        if (after < n) prev[static_cast<size_t>(after)] = i;
        after = i;
        head = i;
    }
    auto remove = [&](int id) {
        alive[static_cast<size_t>(id)] = 0;
        const int p = prev[static_cast<size_t>(id)], q = next[static_cast<size_t>(id)];
        if (p >= 0)
            next[static_cast<size_t>(p)] = q;
        else
            head = q;
        if (q < n) prev[static_cast<size_t>(q)] = p;
    };
    // The first remaining edge after `after` (in list order) that meets `last`.
    auto nextMeeting = [&](const Edge& last, int after) {
        int found = n;
        for (Vector2 end : {last.V1, last.V2})
            ends.Near(end, [&](int id) {
                if (alive[static_cast<size_t>(id)] && id > after && id < found &&
                    edges[static_cast<size_t>(id)].SharesEndPoint(last))
                    found = id;
            });
        return found;
    };

    while (head < n && static_cast<int>(result.size()) < kMaxContours) {
        Contour contour;
        contour.AddEdge(edges[static_cast<size_t>(head)]);
        remove(head);
        bool closed = false;
        int passes = kMaxPasses;
        while (!closed && passes > 0) {
            --passes;
            bool added = false;
            // A pass walks the list once; an edge that joins is taken out, and the edge after
            // it waits for the next pass.
            int after = -1;
            for (int id = nextMeeting(contour.Edges.back(), after); id < n;
                 id = nextMeeting(contour.Edges.back(), after)) {
                closed = contour.AddEdge(edges[static_cast<size_t>(id)]);
                const int skipped = next[static_cast<size_t>(id)];
                remove(id);
                added = true;
                after = skipped;
            }
            // Nothing joins this outline any more: more passes would only repeat this one.
            if (!added) break;
        }
        if (!closed) Engine::LogWarning("Uncomplete contour with id " + std::to_string(result.size()));
        result.push_back(std::move(contour));
    }
    return result;
}

bool NewPositionsFinder::IsInContours(const std::vector<Contour>& contours, Vector2 a, Vector2 b) {
    for (const Contour& c : contours)
        if (c.IsEdge(a, b)) return true;
    return false;
}

std::vector<PointWithRadius> NewPositionsFinder::FindInnerPoints(const Engine::VectorLayer& layer,
                                                                 const std::vector<Contour>& contours) {
    std::vector<PointWithRadius> points;
    const Engine::VectorShape* shape = FirstShape(layer);
    if (!shape || shape->triangles.size() < 3) return points;
    // Every contour edge by its end points, so "is a–b an outline edge" is a look-up.
    std::vector<const Edge*> outline;
    PointIndex ends;
    for (const Contour& c : contours)
        for (const Edge& e : c.Edges) {
            ends.Add(e.V1, static_cast<int>(outline.size()));
            outline.push_back(&e);
        }
    auto isOutline = [&](Vector2 a, Vector2 b) {
        const Edge e{a, b};
        bool found = false;
        ends.Near(a, [&](int id) { found = found || outline[static_cast<size_t>(id)]->Equals(e); });
        if (!found) ends.Near(b, [&](int id) { found = found || outline[static_cast<size_t>(id)]->Equals(e); });
        return found;
    };
    ForEachTriangle(*shape, [&](Vector2 a, Vector2 b, Vector2 c) {
        if (!isOutline(a, b)) points.push_back({(a + b) * 0.5f, 0.0f});
        if (!isOutline(b, c)) points.push_back({(b + c) * 0.5f, 0.0f});
        if (!isOutline(a, c)) points.push_back({(a + c) * 0.5f, 0.0f});
        const Vector2 g = (a + b + c) / 3.0f;
        points.push_back({g, 0.0f});
        points.push_back({(a + g) * 0.5f, 0.0f});
        points.push_back({(b + g) * 0.5f, 0.0f});
        points.push_back({(c + g) * 0.5f, 0.0f});
    });
    return points;
}

float NewPositionsFinder::DistanceToEdge(const Edge& e, Vector2 p) {
    const Vector2 v1 = e.V1, v2 = e.V2;
    const float nearer = std::min(Distance(p, v1), Distance(p, v2));
    const float dx = v2.x - v1.x;
    const float k = (v2.y - v1.y) / dx;
    // An edge so steep that its slope overflows is measured as the vertical one it is.
    if (std::fabs(dx) < kEpsilon || !std::isfinite(k * k)) {
        if (StrictlyBetween(p.y, v1.y, v2.y)) return std::fabs(p.x - v1.x);
        return nearer;
    }
    if (std::fabs(v1.y - v2.y) < kEpsilon) {
        if (StrictlyBetween(p.x, v1.x, v2.x)) return std::fabs(p.y - v1.y);
        return nearer;
    }
    const float d = v1.y - k * v1.x;
    const float footY = (k * p.x + k * k * p.y + d) / (k * k + 1.0f);
    if (StrictlyBetween(footY, v1.y, v2.y)) return std::fabs(k * p.x - p.y + d) / std::sqrt(k * k + 1.0f);
    return nearer;
}

float NewPositionsFinder::FindDistanceToContour(const Contour& contour, Vector2 point) {
    float best = kLargest;
    for (const Edge& e : contour.Edges) {
        const float d = DistanceToEdge(e, point);
        if (d < best) best = d;
    }
    return best;
}

void NewPositionsFinder::SetRadiuses(const std::vector<Contour>& contours, std::vector<PointWithRadius>& points) {
    EdgeGrid grid(contours);
    for (PointWithRadius& p : points) p.Radius = grid.Nearest(p.Point);
}

PointWithRadius NewPositionsFinder::FindMaxRadius(const std::vector<PointWithRadius>& points) {
    if (points.empty()) throw std::runtime_error("Empty list");
    PointWithRadius best{points.front().Point, 0.0f};
    for (const PointWithRadius& p : points)
        if (p.Radius > best.Radius) best = p;
    return best;
}

Coloring::NData NewPositionsFinder::ConvertPointWithRadiusToNdata(const PointWithRadius& point, int id) {
    const float r = point.Radius;
    float scale;
    if (r > 0.1f) {
        const float t = std::clamp(r / 0.1f - 1.0f, 0.0f, 1.0f);
        const float limit = 0.1f + 0.25f * t;
        scale = std::min(1.5f * r, limit);
    } else {
        const float t = std::clamp((r - 0.025f) / 0.045f, 0.0f, 1.0f);
        scale = std::max(r * (1.8f - 0.3f * t), 0.005f);
    }
    if (scale <= 0.0055f) {
        if (id >= 0) {
            Engine::LogWarning("Very small area " + std::to_string(id));
        } else {
            char text[80];
            std::snprintf(text, sizeof text, "(%.2f, %.2f)", point.Point.x, point.Point.y);
            Engine::LogWarning(std::string("Very small area at ") + text);
        }
    }
    return {point.Point, scale};
}

Coloring::NData NewPositionsFinder::FindLayerCenterStraight(const Engine::VectorLayer& layer, int id) {
    const std::vector<Contour> contours = FindContours(layer);
    std::vector<PointWithRadius> points = FindInnerPoints(layer, contours);
    if (points.empty()) {
        Engine::LogWarning("Empty list: layer " + std::to_string(id) + " has no triangles and gets no number");
        return {};
    }
    SetRadiuses(contours, points);
    return ConvertPointWithRadiusToNdata(FindMaxRadius(points), id);
}

}  // namespace Tintora::Preprocessing
