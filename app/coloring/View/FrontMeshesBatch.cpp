/*
 * Flattens every layer's indices into two arrays and copies those of the visible layers into the
 * mesh when Draw finds the set changed. SetLayerVisible just flips a flag and raises dirty_, so
 * many changes between two draws cost one rebuild. Shapes go in front and fringes behind them,
 * which lets one index buffer serve two calls with different materials. SetGeometry has to come
 * first, as it sizes the flags SetLayerVisible checks against.
 */
#include "app/coloring/View/FrontMeshesBatch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"

namespace Tintora::Coloring {

void FrontMeshesBatch::SetGeometry(std::shared_ptr<Engine::Mesh> mesh,
                                   std::vector<std::vector<uint32_t>> layerTriangles,
                                   std::vector<std::vector<uint32_t>> layerFringes) {
    mesh_ = std::move(mesh);
    triangles_.clear();
    // Layer i owns the range from entry i to entry i + 1: lists of 3, 0 and 6 indices give 0, 3,
    // 3, 9.
    firstIndex_.assign(1, 0);
    for (const auto& t : layerTriangles) {
        triangles_.insert(triangles_.end(), t.begin(), t.end());
        firstIndex_.push_back(static_cast<uint32_t>(triangles_.size()));
    }
    fringes_.clear();
    firstFringe_.assign(1, 0);
    for (size_t i = 0; i < layerTriangles.size(); ++i) {
        if (i < layerFringes.size()) fringes_.insert(fringes_.end(), layerFringes[i].begin(), layerFringes[i].end());
        // Pushed even for a layer without a fringe list, since Draw reads entry i + 1 for every
        // visible layer.
        firstFringe_.push_back(static_cast<uint32_t>(fringes_.size()));
    }
    visible_.assign(layerTriangles.size(), 0);
    visibleCount_ = 0;
    dirty_ = true;
}

void FrontMeshesBatch::SetLayerVisible(int layer, bool visible) {
    if (layer < 0 || layer >= static_cast<int>(visible_.size())) return;
    char& v = visible_[static_cast<size_t>(layer)];
    // Repeated calls must stop here, or visibleCount_ would drift and the buffer be rebuilt for
    // nothing.
    if ((v != 0) == visible) return;
    v = visible ? 1 : 0;
    visibleCount_ += visible ? 1 : -1;
    dirty_ = true;
}

bool FrontMeshesBatch::IsLayerVisible(int layer) const {
    return layer >= 0 && layer < static_cast<int>(visible_.size()) && visible_[static_cast<size_t>(layer)] != 0;
}

void FrontMeshesBatch::DigestContent(Engine::RenderDigest& digest) const {
    // A visibility change reaches the mesh only in the next Draw, so until then this flag is what
    // tells of it.
    digest.Mix(dirty_);
    digest.Mix(mesh_ ? mesh_->version() : 0);
    digest.Mix(fringeMaterial_ ? fringeMaterial_->version() : 0);
}

void FrontMeshesBatch::Draw(const Engine::DrawContext& context) {
    const auto& material = sharedMaterial();
    if (!material || !mesh_) return;
    if (dirty_) {
        std::vector<uint32_t> indices;
        indices.reserve(triangles_.size() + fringes_.size());
        for (size_t i = 0; i < visible_.size(); ++i)
            if (visible_[i])
                indices.insert(indices.end(), triangles_.begin() + firstIndex_[i],
                               triangles_.begin() + firstIndex_[i + 1]);
        shapeIndexCount_ = static_cast<int>(indices.size());
        for (size_t i = 0; i < visible_.size(); ++i)
            if (visible_[i])
                indices.insert(indices.end(), fringes_.begin() + firstFringe_[i],
                               fringes_.begin() + firstFringe_[i + 1]);
        mesh_->SetTriangles(std::move(indices));
        dirty_ = false;
    }
    if (mesh_->indexCount() == 0) return;
    const Engine::Matrix4x4 objectToWorld = transform()->localToWorldMatrix();
    if (shapeIndexCount_ > 0)
        Engine::Graphics::DrawMeshNow(*mesh_, *material, objectToWorld, context.viewProjection, nullptr,
                                      shapeIndexCount_);
    // With 9 shape and 12 fringe indices, the first call draws 9 and this one starts at index 9.
    if (fringeMaterial_ && Engine::Graphics::targetSamples() <= 1 && mesh_->indexCount() > shapeIndexCount_)
        Engine::Graphics::DrawMeshNow(*mesh_, *fringeMaterial_, objectToWorld, context.viewProjection, nullptr, -1,
                                      shapeIndexCount_);
}

}  // namespace Tintora::Coloring
