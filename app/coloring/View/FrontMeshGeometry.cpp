#include "app/coloring/View/FrontMeshGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Tintora::Coloring {

using Engine::Vector2;

Vector2 FrontMeshGeometry::LowerLeftUvs(const Engine::Rect& bounds) {
    const float m = std::max(bounds.width, bounds.height);
    if (!(m > 0.0f)) return {};
    return {(m - bounds.width) / (2.0f * m), (m - bounds.height) / (2.0f * m)};
}

Vector2 FrontMeshGeometry::TapUv(Vector2 lowerLeftUvs, const Engine::Rect& bounds, Vector2 position) {
    const float m = std::max(bounds.width, bounds.height);
    // A layer without extent: its centre, as a tap in the middle of it.
    if (!(m > 0.0f)) return {0.5f, 0.5f};
    return lowerLeftUvs + (position - bounds.min()) / m;
}

float FrontMeshGeometry::DissolveDuration(Vector2 uv, float dissolveTweenTime) {
    const float h = 2.0f * std::max(std::fabs(uv.x - 0.5f), std::fabs(uv.y - 0.5f));
    return (0.6f + 0.4f * std::min(h, 1.0f)) * dissolveTweenTime;
}

float FrontMeshGeometry::ReproduceStep(int userActionsCount) {
    if (userActionsCount <= 0) return 0.1f;
    return std::min(0.1f, 4.0f / static_cast<float>(userActionsCount));
}

FrontMeshGeometry::Fringe FrontMeshGeometry::OutlineFringe(const std::vector<Vector2>& vertices,
                                                           const std::vector<uint32_t>& triangles) {
    Fringe fringe;
    const size_t n = vertices.size();
    // The tessellator may give one point twice: the same position is one vertex here, the first
    // of them. Sorted lists rather than hash maps: a picture opens thousands of these.
    std::vector<uint32_t> canonical(n);
    {
        std::vector<std::pair<uint64_t, uint32_t>> byPosition(n);
        for (size_t i = 0; i < n; ++i) {
            uint32_t x, y;
            std::memcpy(&x, &vertices[i].x, 4);
            std::memcpy(&y, &vertices[i].y, 4);
            byPosition[i] = {(uint64_t(x) << 32) | y, static_cast<uint32_t>(i)};
        }
        std::sort(byPosition.begin(), byPosition.end());
        for (size_t i = 0; i < n; ++i) {
            const bool first = i == 0 || byPosition[i].first != byPosition[i - 1].first;
            canonical[byPosition[i].second] = first ? byPosition[i].second : canonical[byPosition[i - 1].second];
        }
    }
    // An edge used by one triangle only is on the outline; the triangle's third corner says
    // which side is inside.
    struct Edge {
        uint64_t key;
        uint32_t a, b, inner;
    };
    std::vector<Edge> edges;
    edges.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t c[3] = {0, 0, 0};
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            if (triangles[t + k] >= n)
                valid = false;
            else
                c[k] = canonical[triangles[t + k]];
        }
        if (!valid) continue;
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = c[k], b = c[(k + 1) % 3], inner = c[(k + 2) % 3];
            if (a == b) continue;
            edges.push_back({(uint64_t(std::min(a, b)) << 32) | std::max(a, b), a, b, inner});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.key < y.key; });

    constexpr uint32_t kNone = ~0u;
    std::vector<uint32_t> outer(n, kNone);  // shape vertex -> outer vertex
    std::vector<Vector2> sum;
    std::vector<Vector2> first;  // one edge normal of each outer vertex, for the miter length
    struct Side {
        uint32_t a, b;
    };
    std::vector<Side> sides;
    sides.reserve(edges.size());
    auto outerOf = [&](uint32_t v, Vector2 normal) {
        if (outer[v] == kNone) {
            outer[v] = static_cast<uint32_t>(fringe.sources.size());
            fringe.sources.push_back(v);
            sum.push_back({});
            first.push_back(normal);
        }
        sum[outer[v]] = sum[outer[v]] + normal;
    };
    for (size_t i = 0; i < edges.size();) {
        size_t j = i + 1;
        while (j < edges.size() && edges[j].key == edges[i].key) ++j;
        const Edge& e = edges[i];
        const bool once = j - i == 1;
        i = j;
        if (!once) continue;
        const Vector2 pa = vertices[e.a], pb = vertices[e.b];
        const Vector2 d = pb - pa;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (!(length > 0.0f)) continue;
        Vector2 normal{d.y / length, -d.x / length};
        const Vector2 toInner = vertices[e.inner] - pa;
        if (normal.x * toInner.x + normal.y * toInner.y > 0.0f) normal = {-normal.x, -normal.y};
        outerOf(e.a, normal);
        outerOf(e.b, normal);
        sides.push_back({e.a, e.b});
    }
    fringe.directions.resize(fringe.sources.size());
    for (size_t i = 0; i < sum.size(); ++i) {
        const Vector2 s = sum[i];
        const float length = std::sqrt(s.x * s.x + s.y * s.y);
        if (!(length > 1e-4f)) {
            fringe.directions[i] = first[i];  // a spike turning back on itself
            continue;
        }
        const Vector2 unit{s.x / length, s.y / length};
        // Across the edges beside it the strip keeps its width: 1 / cos of half the turn.
        const float cosine = unit.x * first[i].x + unit.y * first[i].y;
        const float scale = 1.0f / std::max(cosine, 0.5f);
        fringe.directions[i] = {unit.x * scale, unit.y * scale};
    }
    const uint32_t base = static_cast<uint32_t>(n);
    fringe.triangles.reserve(sides.size() * 6);
    for (const Side& side : sides) {
        const uint32_t oa = base + outer[side.a], ob = base + outer[side.b];
        fringe.triangles.insert(fringe.triangles.end(), {side.a, side.b, ob, side.a, ob, oa});
    }
    return fringe;
}

}  // namespace Tintora::Coloring
