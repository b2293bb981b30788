#include "app/coloring/View/OverlayShader.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace Tintora::Coloring {
namespace {

// Shared by both programs: the colour and coverage of an overlay at uv.
constexpr const char* kOverlayFunction = R"(
// The farthest corner of the uv square from the tap bounds the gradient and the reveal.
float OverlayRadius(vec2 tap) { return max(length(max(abs(tap), abs(tap - vec2(1.0)))), 1e-4); }

float OverlayCoverage(vec2 uv, vec2 tap, float dissolve) {
    float radius = OverlayRadius(tap);
    float edge = 0.02 * radius;
    return clamp((dissolve * (radius + edge) - length(uv - tap)) / edge, 0.0, 1.0);
}

vec4 OverlayColor(vec2 uv, vec2 tap, float dissolve, vec4 c1, vec4 c2) {
    vec4 c = mix(c1, c2, clamp(length(uv - tap) / OverlayRadius(tap), 0.0, 1.0));
    return vec4(c.rgb, c.a * OverlayCoverage(uv, tap, dissolve));
}
)";

// An outline point of the fringe (outward z 1) moves out along its outward direction by three
// quarters of a pixel of the target, whatever the zoom: no pixel whose centre lies further out is
// covered, even by a diagonal edge (half a diagonal, 0.71). Into a multisampled target it stays
// where it is, so the fringe has no area: the samples blend the edge already.
constexpr const char* kPlaceFunction = R"(
vec4 PlaceOverlayVertex(vec4 position, vec3 outward) {
    vec4 clip = _MatrixVP * (_ObjectToWorld * position);
    if (outward.z < 0.5 || _TargetParams.z > 1.5) return clip;
    vec2 halfSize = 0.5 * _TargetParams.xy;
    vec2 across = (_MatrixVP * (_ObjectToWorld * vec4(outward.xy, 0.0, 0.0))).xy * halfSize;
    float pixelsPerUnit = length((_MatrixVP * (_ObjectToWorld * vec4(1.0, 0.0, 0.0, 0.0))).xy * halfSize);
    if (pixelsPerUnit < 1e-6) return clip;
    clip.xy += 0.75 * across / (pixelsPerUnit * halfSize) * clip.w;
    return clip;
}
)";

// 0 on the shape and along its outline, rising outwards: a pixel whose centre lies outside is
// covered by the shape by half minus its distance across the pixel's extent.
constexpr const char* kCoverageFunction = R"(
float FringeCoverage(float edge) {
    float w = fwidth(edge);
    return w > 0.0 ? clamp(0.5 - edge / w, 0.0, 1.0) : 1.0;
}
)";

constexpr const char* kSingleVertexHead = R"(#version 300 es
in vec3 a_Position;
in vec2 a_TexCoord;
in vec3 a_Normal;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _TargetParams;
out vec2 v_Uv;
out float v_Edge;
)";

constexpr const char* kSingleVertexMain = R"(
void main() {
    v_Uv = a_TexCoord;
    v_Edge = a_Normal.z;
    gl_Position = PlaceOverlayVertex(vec4(a_Position, 1.0), a_Normal);
}
)";

constexpr const char* kSingleFragmentHead = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
in float v_Edge;
uniform vec4 _TapPosition;
uniform float _DissolveAmount;
uniform vec4 _GradientColor1;
uniform vec4 _GradientColor2;
uniform vec4 _Color;
uniform float _Highlight;
uniform float _ReverseStep;
uniform float _PatternScale;
uniform float _PatternAlpha;
out vec4 fragColor;
)";

// By numbers: "_ReverseStep" makes the disc clear the overlay instead of revealing it, and a
// highlighted layer shows diagonal stripes, "_PatternScale" world units of the layer across
// its uv square (five stripes a unit), as strong as "_PatternAlpha".
constexpr const char* kSingleFragmentMain = R"(
void main() {
    vec4 c = OverlayColor(v_Uv, _TapPosition.xy, _DissolveAmount, _GradientColor1, _GradientColor2) * _Color;
    if (_ReverseStep > 0.5) {
        vec4 g = mix(_GradientColor1, _GradientColor2, clamp(length(v_Uv - _TapPosition.xy) / OverlayRadius(_TapPosition.xy), 0.0, 1.0));
        c = vec4(g.rgb * _Color.rgb, g.a * _Color.a * (1.0 - OverlayCoverage(v_Uv, _TapPosition.xy, _DissolveAmount)));
    }
    if (_Highlight > 0.0) {
        float t = (v_Uv.x + v_Uv.y) * max(_PatternScale, 1e-4) * 5.0;
        float w = max(fwidth(t), 1e-4);
        float stripe = clamp((abs(fract(t) - 0.5) - 0.25) / w + 0.5, 0.0, 1.0);
        c.rgb = mix(c.rgb, c.rgb * 0.55, clamp(_Highlight, 0.0, 1.0) * _PatternAlpha * stripe);
    }
    c.a *= FringeCoverage(v_Edge);
    fragColor = c;
}
)";

// Per layer, 4 texels in a row: first colour, second colour, (tap u, tap v, dissolve, shown),
// main colour.
constexpr const char* kBatchVertexHead = R"(#version 300 es
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _Color;
uniform highp sampler2D _Params;
out vec2 v_Uv;
flat out vec4 v_C1;
flat out vec4 v_C2;
flat out vec2 v_Tap;
flat out vec3 v_Reach;
)";

// What OverlayColor works out from the layer alone is worked out once a vertex: the gradient's
// 1 / radius and the reveal's coverage as a - b * distance.
constexpr const char* kBatchVertexMain = R"(
void main() {
    ivec4 b = ivec4(a_Color * 255.0 + 0.5);
    int layer = b.r + b.g * 256 + b.b * 65536;
    ivec2 at = ivec2((layer % 256) * 4, layer / 256);
    vec4 tap = texelFetch(_Params, at + ivec2(2, 0), 0);
    v_Tap = tap.xy;
    v_Uv = a_TexCoord;
    if (tap.w < 0.5) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // not drawn here: outside the clip volume
        return;
    }
    float radius = OverlayRadius(tap.xy);
    float edge = 0.02 * radius;
    v_Reach = vec3(1.0 / radius, tap.z * (radius + edge) / edge, 1.0 / edge);
    // The main colours tint both ends of the gradient alike, so they fold into them here.
    vec4 tint = texelFetch(_Params, at + ivec2(3, 0), 0) * _Color;
    v_C1 = texelFetch(_Params, at, 0) * tint;
    v_C2 = texelFetch(_Params, at + ivec2(1, 0), 0) * tint;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position.xy, 0.0, 1.0));
}
)";

constexpr const char* kBatchFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
flat in vec4 v_C1;
flat in vec4 v_C2;
flat in vec2 v_Tap;
flat in vec3 v_Reach;
out vec4 fragColor;
void main() {
    float d = length(v_Uv - v_Tap);
    vec4 c = mix(v_C1, v_C2, clamp(d * v_Reach.x, 0.0, 1.0));
    fragColor = vec4(c.rgb, c.a * clamp(v_Reach.y - d * v_Reach.z, 0.0, 1.0));
}
)";

// The batch's fringes, drawn after its shapes: the overlay's colour at the outline points,
// taken along the strip, faded out by the coverage.
constexpr const char* kFringeVertexHead = R"(#version 300 es
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
in vec3 a_Normal;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _TargetParams;
uniform vec4 _Color;
uniform highp sampler2D _Params;
out vec4 v_Fill;
out float v_Edge;
)";

constexpr const char* kFringeVertexMain = R"(
void main() {
    ivec4 b = ivec4(a_Color * 255.0 + 0.5);
    int layer = b.r + b.g * 256 + b.b * 65536;
    ivec2 at = ivec2((layer % 256) * 4, layer / 256);
    vec4 tap = texelFetch(_Params, at + ivec2(2, 0), 0);
    v_Edge = a_Normal.z;
    if (tap.w < 0.5) {
        v_Fill = vec4(0.0);
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    vec4 tint = texelFetch(_Params, at + ivec2(3, 0), 0);
    v_Fill = OverlayColor(a_TexCoord, tap.xy, tap.z, texelFetch(_Params, at, 0) * tint,
                          texelFetch(_Params, at + ivec2(1, 0), 0) * tint) * _Color;
    gl_Position = PlaceOverlayVertex(vec4(a_Position.xy, 0.0, 1.0), a_Normal);
}
)";

constexpr const char* kFringeFragmentHead = R"(#version 300 es
precision highp float;
in vec4 v_Fill;
in float v_Edge;
out vec4 fragColor;
)";

constexpr const char* kFringeFragmentMain = R"(
void main() {
    fragColor = vec4(v_Fill.rgb, v_Fill.a * FringeCoverage(v_Edge));
}
)";

std::shared_ptr<Engine::Shader> Create(const char* name, const std::string& vertex, const std::string& fragment) {
    std::string error;
    auto shader = Engine::Shader::Create(name, vertex, fragment, &error);
    if (!shader) Engine::LogError(std::string("[Coloring] overlay shader: ") + error);
    return shader;
}

}  // namespace

std::shared_ptr<Engine::Shader> OverlayShader::Single() {
    static std::shared_ptr<Engine::Shader> shader;
    if (!shader)
        shader = Create("Coloring/Overlay", std::string(kSingleVertexHead) + kPlaceFunction + kSingleVertexMain,
                        std::string(kSingleFragmentHead) + kOverlayFunction + kCoverageFunction + kSingleFragmentMain);
    return shader;
}

std::shared_ptr<Engine::Shader> OverlayShader::Batch() {
    static std::shared_ptr<Engine::Shader> shader;
    if (!shader)
        shader = Create("Coloring/OverlayBatch", std::string(kBatchVertexHead) + kOverlayFunction + kBatchVertexMain,
                        kBatchFragment);
    return shader;
}

std::shared_ptr<Engine::Shader> OverlayShader::BatchFringe() {
    static std::shared_ptr<Engine::Shader> shader;
    if (!shader)
        shader = Create("Coloring/OverlayBatchFringe",
                        std::string(kFringeVertexHead) + kOverlayFunction + kPlaceFunction + kFringeVertexMain,
                        std::string(kFringeFragmentHead) + kCoverageFunction + kFringeFragmentMain);
    return shader;
}

std::shared_ptr<Engine::Material> OverlayShader::CreateMaterial() {
    auto m = std::make_shared<Engine::Material>(Single());
    m->SetName("Overlay");
    m->SetVector("_TapPosition", {0, 0, 0, 0});
    m->SetFloat("_DissolveAmount", 1.0f);
    m->SetColor("_GradientColor1", Engine::Color::white());
    m->SetColor("_GradientColor2", Engine::Color::white());
    m->SetColor("_Color", Engine::Color::white());
    m->SetFloat("_Highlight", 0.0f);
    m->SetFloat("_ReverseStep", 0.0f);
    m->SetFloat("_PatternScale", 1.0f);
    m->SetFloat("_PatternAlpha", 1.0f);
    return m;
}

}  // namespace Tintora::Coloring
