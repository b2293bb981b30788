#pragma once
// The overlay look of a coloured layer: a two-colour gradient centred on the tap position, shown
// inside a disc around it whose radius grows with "_DissolveAmount" until it covers the layer's
// uv square. "Coloring/Overlay" draws one mesh with the parameters of its material;
// "Coloring/OverlayBatch" draws many idle overlays in one call, each vertex naming its layer in
// its colour and each layer's parameters read from an OverlayParamsTexture ("_Params").
// A mesh's fringe (vertices with a normal whose z is 1: outline points and their outward
// direction) fades out beyond the shape, so that on a single-sampled screen two fills meeting
// without a line blend along their edge: "Coloring/Overlay" draws it with the mesh,
// "Coloring/OverlayBatchFringe" the batch's fringes after its shapes.
#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"

namespace Tintora::Coloring {

class OverlayShader {
public:
    // Null while no GL context is current.
    static std::shared_ptr<Engine::Shader> Single();
    static std::shared_ptr<Engine::Shader> Batch();
    static std::shared_ptr<Engine::Shader> BatchFringe();
    // Overlay template material: white gradient, fully shown, tap at (0, 0).
    static std::shared_ptr<Engine::Material> CreateMaterial();
};

}  // namespace Tintora::Coloring
