/*
 * Finds the layer under a point by handing the geometry to VectorHitTest, measures a layer by
 * walking the triangles of its first shape, and looks after stored number labels. The by-numbers
 * overloads search only the current entry's layers, or blank out the colours not yet earned. For
 * labels, SortNumbers first decides which layer a label belongs to, and FindSmallAreas replaces
 * those with next to no size. The one piece of shared state is useOnlyFreeMode, which sets the
 * active layer count and with it the size of the list SortNumbers returns.
 */
#include "app/coloring/Model/SvgUtils.hpp"

#include <algorithm>
#include <cmath>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "engine/core/Log.hpp"
#include "engine/vector/VectorHitTest.hpp"

namespace Tintora::Utils {

using Engine::Color32;
using Engine::Vector2;
using Engine::VectorAsset;
using Engine::VectorHitTest;
using Engine::VectorLayer;
using Engine::VectorShape;

// Containment is tried over the whole list before nearness, so a higher layer that contains the
// point beats a lower one that merely has a vertex close by.
int SvgUtils::GetUncoloredLayerAtPoint(const std::vector<VectorLayer>& layers, Vector2 point, float offset) {
    if (layers.empty()) return -1;
    if (const int inside = VectorHitTest::LowestLayerAt(layers, point); inside >= 0) return inside;
    return offset > 0.0f ? VectorHitTest::LowestLayerNear(layers, point, offset) : -1;
}

int SvgUtils::GetHighestLayerAtPoint(const std::vector<VectorLayer>& layers, Vector2 point) {
    return VectorHitTest::HighestLayerAt(layers, point);
}

bool SvgUtils::InsideShape(const VectorShape& shape, Vector2 point) {
    return VectorHitTest::ShapeContains(shape, point);
}

bool SvgUtils::PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return VectorHitTest::TriangleContains(p, a, b, c);
}

// Twice the signed area of the triangle: zero when the points are in line, and the sign flips with
// the winding. (1,0), (0,1), (0,0) gives 1; swapping the first two gives -1.
float SvgUtils::Sign(Vector2 p1, Vector2 p2, Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool SvgUtils::IsPointAtLayer(const std::string&, const std::vector<VectorShape>& shapes, Vector2 point) {
    for (const VectorShape& shape : shapes)
        if (!InsideShape(shape, point)) return false;
    return true;
}

std::vector<Color32> SvgUtils::GetColors32(const std::vector<VectorLayer>& layers) {
    std::vector<Color32> colors;
    colors.reserve(layers.size());
    for (const VectorLayer& layer : layers)
        colors.push_back(layer.shapes.empty() ? Color32(255, 255, 255, 255) : layer.shapes[0].fill);
    return colors;
}

int SvgUtils::GetActiveLayersCount(const std::vector<VectorLayer>& layers) {
    if (useOnlyFreeMode) return static_cast<int>(layers.size());
    return Engine::VectorAsset::ActiveLayerCount(layers);
}

namespace {

// Calls f(a, b, c) for every triangle of the shape whose indices are in range.
template <class F>
void ForEachTriangle(const VectorShape& shape, F&& f) {
    const auto& v = shape.vertices;
    const auto& t = shape.triangles;
    const size_t n = v.size();
    // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
    // Writing the test as k + 2 avoids subtracting from an unsigned size, which would wrap on an
    // empty list.
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const uint32_t a = t[k], b = t[k + 1], c = t[k + 2];
        // Callers index the vertices without checks of their own and rely on this skip.
        if (a >= n || b >= n || c >= n) continue;
        f(a, b, c);
    }
}

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    // The absolute value makes winding irrelevant, so triangles of opposite winding add up instead
    // of cancelling.
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

float SvgUtils::GetLayerWeight(const std::string&, const std::vector<VectorShape>& shapes) {
    if (shapes.empty() || shapes[0].triangles.size() < 3) return 0.0f;
    const auto& v = shapes[0].vertices;
    float area = 0.0f;
    ForEachTriangle(shapes[0], [&](uint32_t a, uint32_t b, uint32_t c) { area += TriangleArea(v[a], v[b], v[c]); });
    return area;
}

Vector2 SvgUtils::GetLayerCenterMass(const std::string&, const std::vector<VectorShape>& shapes) {
    if (shapes.empty()) return {};
    const auto& v = shapes[0].vertices;
    float area = 0.0f;
    Vector2 sum;
    ForEachTriangle(shapes[0], [&](uint32_t a, uint32_t b, uint32_t c) {
        const float w = TriangleArea(v[a], v[b], v[c]);
        // Each centroid counts by its triangle's area. Areas 1 and 3 with centroids at x = 0 and x
        // = 4 give (0 + 12) / 4 = 3.
        sum += (v[a] + v[b] + v[c]) * (w / 3.0f);
        area += w;
    });
    return area > 0.0f ? sum / area : Vector2{};
}

void SvgUtils::GetLayerNumberPosition(const std::string&, const std::vector<VectorShape>& shapes, Vector2& point,
                                      float& scale) {
    point = {};
    scale = 0.0f;
    if (shapes.empty() || shapes[0].triangles.size() < 3) return;
    const auto& v = shapes[0].vertices;
    const size_t n = v.size();
    // Measures the squared distance from q to the nearest vertex and keeps q if that beats the
    // best so far. The scan starts at the triangle's lowest index and wraps round, so that near
    // vertices tend to come early and a poor candidate is dropped after a few steps.
    auto tryCandidate = [&](Vector2 q, size_t start) {
        if (scale > 10.0f) return;
        float r = 10.0f;
        for (size_t k = 0; k < n; ++k) {
            r = std::min(r, (v[(start + k) % n] - q).SqrMagnitude());
            if (r <= scale) break;
        }
        // Strictly greater, so on a tie the earlier candidate stays.
        if (r > scale) {
            point = q;
            scale = r;
        }
    };
    ForEachTriangle(shapes[0], [&](uint32_t ia, uint32_t ib, uint32_t ic) {
        const Vector2 a = v[ia], b = v[ib], c = v[ic];
        const size_t start = std::min({ia, ib, ic});
        tryCandidate((a + b + c) / 3.0f, start);
        tryCandidate((a + b) * 0.5f, start);
        tryCandidate((b + c) * 0.5f, start);
        tryCandidate((c + a) * 0.5f, start);
        // The 5:5:2 weights give the point halfway between the centroid (4:4:4) and an edge's
        // midpoint (6:6:0).
        tryCandidate((a * 5.0f + b * 5.0f + c * 2.0f) / 12.0f, start);
        tryCandidate((a * 5.0f + b * 2.0f + c * 5.0f) / 12.0f, start);
        tryCandidate((a * 2.0f + b * 5.0f + c * 5.0f) / 12.0f, start);
    });
}

Vector2 SvgUtils::GetLayerNumberPosition(const std::string&, const std::vector<VectorShape>&) { return {}; }

int SvgUtils::GetUncoloredLayerAtPoint(const std::vector<VectorLayer>& layers, const Coloring::ByNumbersData& data,
                                       Vector2 point, float offset) {
    const std::vector<int>& current = data.GetCurrentLayers();
    // The list holds plain ids, so each is checked against this asset's layers before use.
    auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < layers.size(); };
    for (int i : current)
        if (valid(i) && VectorHitTest::LayerContains(layers[static_cast<size_t>(i)], point)) return i;
    if (offset > 0.0f)
        for (int i : current) {
            if (!valid(i) || layers[static_cast<size_t>(i)].shapes.empty()) continue;
            if (VectorHitTest::HasVertexWithin(layers[static_cast<size_t>(i)].shapes[0], point, offset)) return i;
        }
    return -1;
}

std::vector<Color32> SvgUtils::GetColors32(const std::vector<VectorLayer>& layers,
                                           const Coloring::ByNumbersPreservationData& state) {
    std::vector<Color32> colors = GetColors32(layers);
    // Layers past the end of the saved state count as not coloured.
    for (size_t i = 0; i < colors.size(); ++i)
        if (i >= state.layersState.size() || !state.layersState[i]) colors[i] = Color32(255, 255, 255, 255);
    return colors;
}

void SvgUtils::SortNumbers(const VectorAsset& asset, Coloring::NumbersData& numbers) {
    const int active = std::min(GetActiveLayersCount(asset.layers), static_cast<int>(asset.layers.size()));
    Coloring::NumbersData sorted(active);
    // Labels stored beyond the active count are not read.
    const size_t n = std::min(numbers.data.size(), static_cast<size_t>(active));
    for (size_t j = 0; j < n; ++j) {
        const Coloring::NData& entry = numbers.data[j];
        const int layer = GetHighestLayerAtPoint(asset.layers, entry.position);
        // The hit test looks at inactive layers too, so a label covered by one is dropped here.
        if (layer < 0 || layer >= active) continue;
        Coloring::NData& kept = sorted.data[static_cast<size_t>(layer)];
        // Kept entries start at scale 0, so a label needs a positive scale to be taken; of two
        // equal ones the first stays.
        if (entry.scale > kept.scale) kept = entry;
    }
    numbers.data = std::move(sorted.data);
}

bool SvgUtils::FindSmallAreas(const VectorAsset& asset, Coloring::NumbersData& numbers,
                              const Coloring::ByNumbersData& data, const PlaceLayerNumber& place) {
    bool placed = false;
    const size_t n = std::min(numbers.data.size(), asset.layers.size());
    for (size_t i = 0; i < n; ++i) {
        const float scale = std::fabs(numbers.data[i].scale);
        // Written as a negation so that a NaN scale is skipped as well. Of the rest, 0.003 is only
        // logged, while 0.00005 is placed again.
        if (!(scale < 0.0055f)) continue;
        if (scale < 0.0001f) {
            if (!place) continue;
            numbers.data[i] = place(asset.layers[i], static_cast<int>(i));
            placed = true;
        } else {
            Engine::LogWarning("Very small area at " + std::to_string(data.GetIndexByLayerId(static_cast<int>(i))));
        }
    }
    return placed;
}

}  // namespace Tintora::Utils
