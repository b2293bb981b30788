#include "app/preprocessing/NewPositionsFinder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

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

}  // namespace

std::vector<Contour> NewPositionsFinder::FindContours(const Engine::VectorLayer& layer) {
    std::vector<Contour> result;
    const Engine::VectorShape* shape = FirstShape(layer);
    if (!shape) return result;
    Edges set;
    ForEachTriangle(*shape, [&](Vector2 a, Vector2 b, Vector2 c) {
        set.AddEdge({a, b});
        set.AddEdge({b, c});
        set.AddEdge({a, c});
    });
    auto& edges = set.edges;
    while (!edges.empty() && static_cast<int>(result.size()) < kMaxContours) {
        Contour contour;
        contour.AddEdge(edges.front());
        edges.erase(edges.begin());
        bool closed = false;
        int passes = kMaxPasses;
        while (!closed && passes > 0) {
            --passes;
            bool added = false;
            for (size_t i = 0; i < edges.size(); ++i) {
                if (!edges[i].SharesEndPoint(contour.Edges.back())) continue;
                closed = contour.AddEdge(edges[i]);
                edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(i));
                added = true;
                // The edge that moved into the freed place waits for the next pass.
            }
            // Nothing joins this outline any more: more passes would only repeat this one.
            if (!added) break;
        }
        if (!closed)
            Engine::LogWarning("Uncomplete contour with id " + std::to_string(result.size()));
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
    ForEachTriangle(*shape, [&](Vector2 a, Vector2 b, Vector2 c) {
        if (!IsInContours(contours, a, b)) points.push_back({(a + b) * 0.5f, 0.0f});
        if (!IsInContours(contours, b, c)) points.push_back({(b + c) * 0.5f, 0.0f});
        if (!IsInContours(contours, a, c)) points.push_back({(a + c) * 0.5f, 0.0f});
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
    for (PointWithRadius& p : points) {
        float r = kLargest;
        for (const Contour& c : contours) r = std::min(r, FindDistanceToContour(c, p.Point));
        p.Radius = r;
    }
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
