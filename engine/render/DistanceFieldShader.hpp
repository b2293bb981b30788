#pragma once
// "Sprites/DistanceField": draws a one-channel signed distance field (in the texture's red
// channel: 0.5 at the edge, 128 + 128 * d / spread as a byte, ink inside) as crisp,
// anti-aliased ink at any zoom. The smoothing width is the field's change over one screen
// pixel, so edges stay about one pixel wide whether the sprite is shrunk or blown up.
// Colour = vertex colour x "_Color", alpha = coverage x their alpha; "_Spread" is the field's
// spread in texels.
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"

namespace Engine {

class DistanceFieldShader {
public:
    static constexpr const char* kName = "Sprites/DistanceField";

    // Null while no GL context is current (or when the driver refuses it).
    static std::shared_ptr<Shader> Get();
    // A material on the shader with "_Spread" and "_Color" set. It may be made before a
    // context exists; its shader is then attached at its first Apply through EnsureShader.
    static std::shared_ptr<Material> CreateMaterial(float spread, Color ink = Color::black());
    // Gives the material the shader when it has none yet; false when that is not possible.
    static bool EnsureShader(Material& material);
};

}  // namespace Engine
