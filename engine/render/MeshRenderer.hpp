#pragma once
// Draws its object's MeshFilter mesh with its material, placed by its transform.
#include "engine/render/RendererComponent.hpp"

namespace Engine {

class MeshRenderer : public RendererComponent {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    void Draw(const DrawContext& context) override;

protected:
    void DigestContent(RenderDigest& digest) const override;
};

}  // namespace Engine
