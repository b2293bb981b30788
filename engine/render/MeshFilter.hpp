#pragma once
// Holds the mesh its object's MeshRenderer draws. Like materials: copies made by Instantiate
// share the mesh until one asks for mesh(), which copies it once and keeps the copy.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

namespace Engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    MeshFilter() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own mesh; null when it has none.
    const std::shared_ptr<Mesh>& mesh();

private:
    std::shared_ptr<Mesh> mesh_;
    Engine::PerInstance<bool> ownsMesh_{false};
};

}  // namespace Engine
