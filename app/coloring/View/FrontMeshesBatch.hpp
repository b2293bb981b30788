#pragma once
// Draws every idle overlay of a picture in one call: all overlay triangles in one mesh, each
// vertex naming its layer, each layer's look read from the overlay parameters texture. Only the
// layers marked visible are in the index buffer: an uncoloured overlay (white on the picture's
// white layer) or one not revealed yet costs nothing, and one that animates draws itself. The
// index buffer is rebuilt only when that set changes, so an idle frame is just the draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"

namespace Tintora::Coloring {

class FrontMeshesBatch : public Engine::RendererComponent {
    ENGINE_COMPONENT(FrontMeshesBatch)
public:
    FrontMeshesBatch() = default;
    FrontMeshesBatch(const FrontMeshesBatch& other) = default;

    // The mesh's vertices and uvs are set; `layerTriangles` holds each layer's indices,
    // `layerFringes` (empty, or one a layer) those of the strip along its outline. The strips
    // are drawn after every shape, so that each fades over its neighbour's edge; not into a
    // multisampled target, whose edges blend already.
    void SetGeometry(std::shared_ptr<Engine::Mesh> mesh, std::vector<std::vector<uint32_t>> layerTriangles,
                     std::vector<std::vector<uint32_t>> layerFringes = {});
    // What the fringes are drawn with (none: not drawn).
    void SetFringeMaterial(std::shared_ptr<Engine::Material> material) { fringeMaterial_ = std::move(material); }
    const std::shared_ptr<Engine::Material>& fringeMaterial() const { return fringeMaterial_; }
    void SetLayerVisible(int layer, bool visible);
    bool IsLayerVisible(int layer) const;
    int VisibleLayerCount() const { return visibleCount_; }
    const std::shared_ptr<Engine::Mesh>& mesh() const { return mesh_; }

    void Draw(const Engine::DrawContext& context) override;

protected:
    void DigestContent(Engine::RenderDigest& digest) const override;

private:
    std::shared_ptr<Engine::Mesh> mesh_;
    std::shared_ptr<Engine::Material> fringeMaterial_;
    std::vector<uint32_t> triangles_;
    std::vector<uint32_t> firstIndex_;  // per layer, into triangles_; one more at the end
    std::vector<uint32_t> fringes_;
    std::vector<uint32_t> firstFringe_;  // per layer, into fringes_; one more at the end
    int shapeIndexCount_ = 0;            // of the index buffer, before the fringes
    std::vector<char> visible_;
    int visibleCount_ = 0;
    bool dirty_ = true;
};

}  // namespace Tintora::Coloring
