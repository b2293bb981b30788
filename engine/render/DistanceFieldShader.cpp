#include "engine/render/DistanceFieldShader.hpp"

#include <SDL.h>

namespace Engine {
namespace {

// Filtered here rather than by the sampler: some drivers interpolate 8-bit textures in 8-bit
// steps, which at high zoom flattens the distance into visible terraces around the edge.
// The field's gradient is one texel of distance per texel, so the screen-space derivatives of
// the distance equal the texel footprint of a pixel; taking them from the texel coordinates
// keeps them steady on the ridge in the middle of a line, where the field's own slope breaks.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Spread;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 fragColor;
float Field(vec2 texel, ivec2 size) {
    vec2 p = texel - 0.5;
    vec2 f = fract(p);
    ivec2 i = ivec2(floor(p));
    ivec2 lo = clamp(i, ivec2(0), size - 1), hi = clamp(i + 1, ivec2(0), size - 1);
    float a = texelFetch(_MainTex, lo, 0).r, b = texelFetch(_MainTex, ivec2(hi.x, lo.y), 0).r;
    float c = texelFetch(_MainTex, ivec2(lo.x, hi.y), 0).r, d = texelFetch(_MainTex, hi, 0).r;
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
void main() {
    ivec2 size = textureSize(_MainTex, 0);
    vec2 texel = v_TexCoord * vec2(size);
    float d = (Field(texel, size) * 255.0 - 128.0) / 128.0 * _Spread;
    vec2 dx = dFdx(texel), dy = dFdy(texel);
    float footprint = sqrt(0.5 * (dot(dx, dx) + dot(dy, dy)));
    float width = max(footprint, 1e-4);
    float coverage = clamp(d / width + 0.5, 0.0, 1.0);
    vec4 c = v_Color * _Color;
    fragColor = vec4(c.rgb, c.a * coverage);
}
)";

}  // namespace

std::shared_ptr<Shader> DistanceFieldShader::Get() {
    static std::shared_ptr<Shader> shader;
    if (!shader && SDL_GL_GetCurrentContext())
        shader = Shader::Create(kName, Shader::StandardVertexSource(), kFragment);
    return shader;
}

std::shared_ptr<Material> DistanceFieldShader::CreateMaterial(float spread, Color ink) {
    auto material = std::make_shared<Material>(Get());
    material->SetName("Sprites-DistanceField");
    material->SetFloat("_Spread", spread);
    material->SetColor("_Color", ink);
    return material;
}

bool DistanceFieldShader::EnsureShader(Material& material) {
    if (material.shader()) return true;
    auto shader = Get();
    if (!shader) return false;
    material.SetShader(shader);
    return true;
}

}  // namespace Engine
