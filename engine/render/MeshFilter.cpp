/*
 * Swaps in a shared mesh, and on demand replaces it with a private copy made at most once.
 */
#include "engine/render/MeshFilter.hpp"

namespace Engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (mesh_ && !ownsMesh_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        ownsMesh_ = true;
    }
    return mesh_;
}

}  // namespace Engine
