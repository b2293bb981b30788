/*
 * Turns an existing object into a coloured square by adding a mesh filter and a renderer, so the
 * object's own transform sets its place and size. Each call makes a new mesh and material, so
 * recolouring one quad leaves the others as they are.
 */
#include "app/scenes/SceneQuad.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"

namespace Tintora::Scenes {

namespace {

std::shared_ptr<Engine::Mesh> UnitQuad() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace

Engine::MeshRenderer* AddQuad(Engine::GameObject* go, Engine::Color color) {
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(UnitQuad());
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    material->SetColor("_Color", color);
    r->SetSharedMaterial(material);
    return r;
}

}  // namespace Tintora::Scenes
