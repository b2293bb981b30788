#include "engine/render/Graphics.hpp"

#include <GLES3/gl3.h>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace Engine {

bool Graphics::DrawMeshNow(Mesh& mesh, Material& material, const Matrix4x4& objectToWorld,
                           const Matrix4x4& viewProjection, Texture* mainTexture) {
    if (mesh.indexCount() == 0) return false;
    if (!material.Apply(objectToWorld, viewProjection, mainTexture)) return false;
    if (!mesh.BindForDraw()) return false;
    glDrawElements(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr);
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

}  // namespace Engine
