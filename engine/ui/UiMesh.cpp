/*
 * Collects triangles in one part per texture, in order of first use. Callers fetch a part with
 * PartFor, then append shapes to it.
 */
#include "engine/ui/UiMesh.hpp"

namespace Engine::UI {

UiMesh::Part& UiMesh::PartFor(const std::shared_ptr<Texture>& texture) {
    for (Part& p : parts_)
        if (p.texture == texture) return p;
    // Adding a part may move the others, so a reference from an earlier PartFor call must not be
    // used after this.
    parts_.push_back(Part{texture, {}, {}});
    return parts_.back();
}

void UiMesh::AddQuad(Part& part, Rect p, Rect uv, Color32 color) {
    // Indices count from the part's first vertex: with four vertices present, the triangles are 4,
    // 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(part.vertices.size());
    part.vertices.push_back({{p.xMin(), p.yMin()}, {uv.xMin(), uv.yMin()}, color});
    part.vertices.push_back({{p.xMin(), p.yMax()}, {uv.xMin(), uv.yMax()}, color});
    part.vertices.push_back({{p.xMax(), p.yMax()}, {uv.xMax(), uv.yMax()}, color});
    part.vertices.push_back({{p.xMax(), p.yMin()}, {uv.xMax(), uv.yMin()}, color});
    part.indices.insert(part.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddFan(Part& part, const std::vector<UiVertex>& polygon) {
    if (polygon.size() < 3) return;
    const auto base = static_cast<uint32_t>(part.vertices.size());
    part.vertices.insert(part.vertices.end(), polygon.begin(), polygon.end());
    // A pentagon in an empty part gives 0 1 2, 0 2 3 and 0 3 4.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
        part.indices.insert(part.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace Engine::UI
