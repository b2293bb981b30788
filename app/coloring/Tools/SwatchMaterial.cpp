#include "app/coloring/Tools/SwatchMaterial.hpp"

#include "engine/render/Shader.hpp"

using namespace Engine;

namespace Tintora::Coloring {
namespace {

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ColorFrom;
uniform vec4 _ColorTo;
uniform float _Ramp;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    vec4 shape = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    float t = clamp(0.5 * v_TexCoord.x + 0.5 * (1.0 - v_TexCoord.y), 0.0, 1.0);
    vec4 g = _Ramp > 0.5 ? mix(_ColorTo, _ColorFrom, v_TexCoord.x) : mix(_ColorFrom, _ColorTo, t);
    fragColor = vec4(g.rgb * shape.rgb, g.a * shape.a);
}
)";

}  // namespace

std::shared_ptr<Engine::Shader> SwatchMaterial::Shader() {
    static std::shared_ptr<Engine::Shader> shader;
    if (!shader) {
        std::string vertex = Engine::Shader::StandardVertexSource();
        shader = Engine::Shader::Create("UI/ToolSwatch", vertex, kFragment);
    }
    return shader;
}

std::shared_ptr<Material> SwatchMaterial::Create() {
    auto m = std::make_shared<Material>(Shader());
    m->SetColor("_ColorFrom", Color::white());
    m->SetColor("_ColorTo", Color::white());
    m->SetFloat("_Ramp", 0.0f);
    return m;
}

std::shared_ptr<Material> SwatchMaterial::CreateRamp(Color start) {
    auto m = Create();
    m->SetColor("_ColorTo", start);
    m->SetFloat("_Ramp", 1.0f);
    return m;
}

Material& SwatchMaterial::Of(UI::Image& image) {
    if (!image.material()) image.SetMaterial(Create());
    if (!image.material()->shader())
        if (auto s = Shader()) image.material()->SetShader(s);
    return *image.material();
}

void SwatchMaterial::SetColors(UI::Image& image, Color from, Color to) {
    Material& m = Of(image);
    m.SetColor("_ColorFrom", from);
    m.SetColor("_ColorTo", to);
}

Color SwatchMaterial::From(const UI::Image& image) {
    return image.material() ? image.material()->GetColor("_ColorFrom") : Color::white();
}

Color SwatchMaterial::To(const UI::Image& image) {
    return image.material() ? image.material()->GetColor("_ColorTo") : Color::white();
}

}  // namespace Tintora::Coloring
