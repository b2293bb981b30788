#pragma once
// The swatch material of the palette: a diagonal gradient from "_ColorFrom" (bottom left) to
// "_ColorTo" (top right), cut out by the graphic's sprite and tinted by its colour.
#include <memory>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/render/Material.hpp"

namespace Tintora::Coloring {

class PaletteSwatchShader {
public:
    static constexpr const char* kName = "UI/PaletteSwatch";

    // Null while no GL context is current.
    static std::shared_ptr<Engine::Shader> Get();
    // A material whose shader is linked at the first draw if no context is current yet.
    static std::shared_ptr<Engine::Material> CreateMaterial();
    // Gives the material its shader once one can be made.
    static void EnsureShader(Engine::Material& material);
    // Byte ÷ 255 into the two parameters.
    static void SetColors(Engine::Material& material, const GradientColor& color);
};

}  // namespace Tintora::Coloring
