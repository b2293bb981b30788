/*
 * Issues one indexed triangle draw per call into the bound target, and keeps that target's size
 * and sample count in one shared vector. SetTarget has to run before a draw, because
 * Material::Apply reads the vector back and hands it to the shader.
 */
#include "engine/render/Graphics.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace Engine {
namespace {
Vector4 gTarget{0, 0, 1, 0};
}  // namespace

bool Graphics::DrawMeshNow(Mesh& mesh, Material& material, const Matrix4x4& objectToWorld,
                           const Matrix4x4& viewProjection, Texture* mainTexture, int indexCount, int firstIndex) {
    // Start and count are cut down to whole triangles and to the mesh: with 12 indices, firstIndex
    // 4 and indexCount 7 draw 6 indices from index 3.
    const int first = std::clamp(firstIndex / 3 * 3, 0, mesh.indexCount());
    const int left = mesh.indexCount() - first;
    const int count = indexCount < 0 ? left : std::min(indexCount / 3 * 3, left);
    if (count <= 0) return false;
    if (!material.Apply(objectToWorld, viewProjection, mainTexture)) return false;
    if (!mesh.BindForDraw()) return false;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    // Left bound, the vertex array would record the next element buffer binding made elsewhere.
    glBindVertexArray(0);
    return true;
}

void Graphics::SetDrawState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Graphics::SetTarget(int width, int height, int samples) {
    gTarget = {static_cast<float>(width), static_cast<float>(height), static_cast<float>(std::max(samples, 1)), 0.0f};
}

Vector4 Graphics::targetParams() { return gTarget; }

int Graphics::targetSamples() { return static_cast<int>(gTarget.z); }

}  // namespace Engine
