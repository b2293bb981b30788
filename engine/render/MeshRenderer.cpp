/*
 * Draws the sibling MeshFilter's shared mesh without copying it, and draws nothing when the
 * material, filter or mesh is absent.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"

namespace Engine {

void MeshRenderer::Draw(const DrawContext& context) {
    const auto& material = sharedMaterial();
    if (!material) return;
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    Graphics::DrawMeshNow(*filter->sharedMesh(), *material, transform()->localToWorldMatrix(), context.viewProjection);
}

void MeshRenderer::DigestContent(RenderDigest& digest) const {
    auto* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    // The version changes with the mesh data, so editing a mesh in place alters the digest
    // although the pointer stays the same.
    digest.Mix(mesh ? mesh->version() : 0);
}

}  // namespace Engine
