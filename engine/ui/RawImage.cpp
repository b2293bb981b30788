/*
 * Fills the mesh with one white quad that maps uvRect_ onto the rect.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

void RawImage::OnPopulateMesh(UiMesh& mesh) {
    UiMesh::AddQuad(mesh.PartFor(texture_), rectTransform()->rect(), uvRect_, Color32(255, 255, 255, 255));
}

}  // namespace Engine::UI
