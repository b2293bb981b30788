/*
 * Holds the marker's fragment shader, shares one shader object between calls and builds materials
 * that start with an empty slider.
 */
#include "app/coloring/Input/LongTapMarkerShader.hpp"

#include <SDL.h>

namespace Tintora::Coloring {
namespace {

// The angle is a fraction of a turn: d = (0, 1) gives 0 and d = (1, 0) gives 0.25, so a slider of
// 0.25 lights that quarter and leaves the rest of the ring at a quarter of the alpha.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
uniform float _SliderValue;
in vec2 v_TexCoord;
out vec4 fragColor;
void main() {
    if (_SliderValue <= 0.0) discard;
    vec2 d = v_TexCoord * 2.0 - 1.0;
    float r = length(d);
    float edge = fwidth(r) + 1e-4;
    float ring = smoothstep(0.62 - edge, 0.62, r) * (1.0 - smoothstep(1.0 - edge, 1.0, r));
    // 0 at the top, growing clockwise.
    float a = fract(atan(d.x, d.y) / 6.2831853 + 1.0);
    float filled = a <= _SliderValue ? 1.0 : 0.0;
    float alpha = ring * mix(0.25, 1.0, filled);
    if (alpha <= 0.0) discard;
    fragColor = vec4(_Color.rgb, _Color.a * alpha);
}
)";

}  // namespace

std::shared_ptr<Engine::Shader> LongTapMarkerShader::Get() {
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    // Reached only with a current context, so an early call without one leaves the static
    // uninitialised and a later call can still create the shader.
    static std::shared_ptr<Engine::Shader> shader =
        Engine::Shader::CreateOnFirstUse("Coloring/LongTapMarker", Engine::Shader::StandardVertexSource(), kFragment);
    return shader;
}

std::shared_ptr<Engine::Material> LongTapMarkerShader::CreateMaterial() {
    auto material = std::make_shared<Engine::Material>(Get());
    material->SetColor("_Color", Engine::Color(0.25f, 0.55f, 0.95f, 0.9f));
    material->SetFloat("_SliderValue", 0.0f);
    return material;
}

}  // namespace Tintora::Coloring
