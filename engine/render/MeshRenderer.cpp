#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"

namespace Engine {

void MeshRenderer::Draw(const DrawContext& context) {
    const auto& material = sharedMaterial();
    if (!material) return;
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    Graphics::DrawMeshNow(*filter->sharedMesh(), *material, transform()->localToWorldMatrix(),
                          context.viewProjection);
}

}  // namespace Engine
