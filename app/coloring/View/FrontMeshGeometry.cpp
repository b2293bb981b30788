#include "app/coloring/View/FrontMeshGeometry.hpp"

#include <algorithm>
#include <cmath>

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

}  // namespace Tintora::Coloring
