#pragma once
// The long-tap marker's look: a ring under the finger that fills clockwise from the top as
// "_SliderValue" goes from 0 to 1 ("_Color" tints it); nothing shows at 0.
#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"

namespace Tintora::Coloring {

class LongTapMarkerShader {
public:
    // Null while no GL context is current.
    static std::shared_ptr<Engine::Shader> Get();
    // A material on the shader (a material without one when there is no GL context).
    static std::shared_ptr<Engine::Material> CreateMaterial();
};

}  // namespace Tintora::Coloring
