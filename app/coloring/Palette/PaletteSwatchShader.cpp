/*
 * Draws the swatch gradient with one shader shared by the materials made here, while each material
 * holds its own two colours. Colours can be set before the shader exists, because SetColors tries
 * again to attach it on each call.
 */
#include "app/coloring/Palette/PaletteSwatchShader.hpp"

#include <SDL.h>

namespace Tintora::Coloring {
namespace {

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _ColorFrom;
uniform vec4 _ColorTo;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    float t = clamp((v_TexCoord.x + v_TexCoord.y) * 0.5, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    vec4 g = mix(_ColorFrom, _ColorTo, t);
    fragColor = g * texture(_MainTex, v_TexCoord) * v_Color;
}
)";

}  // namespace

std::shared_ptr<Engine::Shader> PaletteSwatchShader::Get() {
    static std::shared_ptr<Engine::Shader> shader;
    // Without a context nothing is cached, so a later call can still create it.
    if (!shader && SDL_GL_GetCurrentContext())
        shader = Engine::Shader::Create(kName, Engine::Shader::StandardVertexSource(), kFragment);
    return shader;
}

std::shared_ptr<Engine::Material> PaletteSwatchShader::CreateMaterial() {
    auto material = std::make_shared<Engine::Material>(Get());
    material->SetName(kName);
    SetColors(*material, GradientColor::White());
    return material;
}

void PaletteSwatchShader::EnsureShader(Engine::Material& material) {
    if (!material.shader())
        if (auto shader = Get()) material.SetShader(shader);
}

void PaletteSwatchShader::SetColors(Engine::Material& material, const GradientColor& color) {
    EnsureShader(material);
    material.SetColor("_ColorFrom", Engine::Color(color.firstColor));
    material.SetColor("_ColorTo", Engine::Color(color.secondColor));
}

}  // namespace Tintora::Coloring
