#include "engine/vector/VectorHitTest.hpp"

#include <algorithm>

namespace Engine {

namespace {

constexpr float kPointTriangleEpsilon = 1e-10f;

// Squared distance from `p` to the rectangle (0 inside it).
float SqrDistanceToRect(const Rect& r, Vector2 p) {
    const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
    const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
    return dx * dx + dy * dy;
}

}  // namespace

bool VectorHitTest::TriangleContains(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    if ((b - a).SqrMagnitude() <= kPointTriangleEpsilon && (c - a).SqrMagnitude() <= kPointTriangleEpsilon)
        return (p - a).SqrMagnitude() <= kPointTriangleEpsilon;
    // In double the orientations come out exact for float inputs: in float the two triangles
    // either side of an inner edge can both place a point on that edge outside themselves.
    auto sign = [](Vector2 p1, Vector2 p2, Vector2 p3) {
        return (double(p1.x) - p3.x) * (double(p2.y) - p3.y) - (double(p2.x) - p3.x) * (double(p1.y) - p3.y);
    };
    const double d1 = sign(p, b, c);
    const double d2 = sign(p, a, b);
    const double d3 = sign(p, c, a);
    // A zero belongs to both sides, so edges are inside for either winding.
    return (d1 <= 0 && d2 <= 0 && d3 <= 0) || (d1 >= 0 && d2 >= 0 && d3 >= 0);
}

bool VectorHitTest::ShapeContains(const VectorShape& shape, Vector2 point) {
    if (!shape.bounds.Contains(point)) return false;
    const auto& v = shape.vertices;
    const auto& t = shape.triangles;
    const size_t n = v.size();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const uint32_t a = t[k], b = t[k + 1], c = t[k + 2];
        if (a >= n || b >= n || c >= n) continue;
        if (TriangleContains(point, v[a], v[b], v[c])) return true;
    }
    return false;
}

bool VectorHitTest::LayerContains(const VectorLayer& layer, Vector2 point) {
    for (const VectorShape& shape : layer.shapes)
        if (ShapeContains(shape, point)) return true;
    return false;
}

bool VectorHitTest::HasVertexWithin(const VectorShape& shape, Vector2 point, float distance) {
    const float limit = distance * distance;
    // Vertices lie in the bounds, so a shape whose bounds are farther off is skipped unread;
    // the small margin keeps a rounding difference from skipping a vertex right at the limit.
    if (SqrDistanceToRect(shape.bounds, point) > limit * 1.0001f) return false;
    for (const Vector2& v : shape.vertices)
        if ((v - point).SqrMagnitude() < limit) return true;
    return false;
}

int VectorHitTest::LowestLayerAt(const std::vector<VectorLayer>& layers, Vector2 point) {
    for (size_t i = 0; i < layers.size(); ++i)
        if (LayerContains(layers[i], point)) return static_cast<int>(i);
    return -1;
}

int VectorHitTest::HighestLayerAt(const std::vector<VectorLayer>& layers, Vector2 point) {
    for (int i = static_cast<int>(layers.size()) - 1; i >= 0; --i)
        if (LayerContains(layers[static_cast<size_t>(i)], point)) return i;
    return -1;
}

int VectorHitTest::LowestLayerNear(const std::vector<VectorLayer>& layers, Vector2 point, float distance) {
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].shapes.empty() && HasVertexWithin(layers[i].shapes[0], point, distance))
            return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
