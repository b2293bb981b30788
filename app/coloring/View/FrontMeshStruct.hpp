#pragma once
// One layer's overlay mesh (or a temporary back copy of it). The index in
// FrontMeshesManager::FrontMeshes is the layer id.
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"

namespace Tintora::Coloring {

struct FrontMeshStruct {
    Engine::Ref<Engine::GameObject> MeshObject;
    Engine::Vector2 LowerLeftUvs;
    Engine::Rect Bounds;  // of the layer's first shape
    // An idle overlay holds the material all idle overlays share; an animating overlay and a
    // back mesh hold their own.
    std::shared_ptr<Engine::Material> Material;
};

}  // namespace Tintora::Coloring
