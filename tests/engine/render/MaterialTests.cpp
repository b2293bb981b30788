// Shaders and materials: build errors, every kind of parameter reaching its uniform, copies.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"

using namespace Engine;
using namespace RenderTest;

namespace {

// Builds shaders from short GLSL strings and checks the errors they give, then draws with
// materials and reads a pixel to see that each value arrived. Fragment() supplies the frame around
// a test's declarations and body, and this vertex shader is shared by the custom shaders that
// should get past the vertex stage. It writes no varyings, which the link failure case depends on.
// The parameter tests turn a uniform into a colour, so the expected bytes can be worked out by
// hand; the last tests cover values leaking between materials and copies changing alone.
const char* kVertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
)";

// The version directive has to be the first line of a GLSL ES source, so nothing may be put before
// it. Declarations land at global scope, the body inside main, and the body must write fragColor.
std::string Fragment(const std::string& declarations, const std::string& body) {
    return "#version 300 es\nprecision highp float;\n" + declarations + "\nout vec4 fragColor;\nvoid main() { " + body +
           " }\n";
}

}  // namespace

TEST(ShaderErrors, ABrokenShaderIsAnErrorNamingItWithTheDriversLog) {
    struct Case {
        const char* name;
        std::string vertex, fragment;
        const char* stage;
    };
    // Each source fails at a different step. The third compiles in both stages, but its fragment
    // shader reads v_NotWritten, which kVertex never outputs, so only linking can reject it.
    const Case cases[] = {
        {"Tests/BadVertex", "#version 300 es\nvoid main() { gl_Position = undefinedThing; }\n",
         Fragment("", "fragColor = vec4(1.0);"), "vertex shader does not compile"},
        {"Tests/BadFragment", kVertex, Fragment("", "fragColor = vec4(1.0) * nothingHere;"),
         "fragment shader does not compile"},
        {"Tests/BadLink", kVertex, Fragment("in vec2 v_NotWritten;", "fragColor = vec4(v_NotWritten, 0.0, 1.0);"),
         "does not link"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the build, so the count below covers this one
        // failure.
        LogCapture log;
        std::string error;
        EXPECT_EQ(Shader::Create(c.name, c.vertex, c.fragment, &error), nullptr) << c.name;
        EXPECT_NE(error.find(std::string("Shader '") + c.name + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.stage), std::string::npos) << error;
        // The driver's log follows the stage.
        EXPECT_GT(error.size(), error.find(c.stage) + std::strlen(c.stage) + 4) << error;
        // One failure is logged once, even though the same text is also handed back through the
        // error argument.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.name));
    }
}

TEST(ShaderErrors, BuiltInShadersBuildAndExposeTheirParameters) {
    for (const char* name : {"Unlit/Color", "Unlit/Texture", "Unlit/VertexColor", "Sprites/Default"}) {
        auto s = Shader::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_NE(s->Program(), 0u) << name;
        EXPECT_TRUE(s->HasProperty("_Color")) << name;
        // The view matrix is set by the engine while drawing, so it must not appear among the
        // parameters a material can set.
        EXPECT_FALSE(s->HasProperty("_MatrixVP")) << name;
    }
    EXPECT_TRUE(Shader::Find("Sprites/Default")->HasProperty("_MainTex"));
    // An unknown name gives null, not a substitute shader.
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

// One custom shader per kind of parameter; the drawn colour shows the value arrived.
struct ParameterCase {
    const char* what;
    // Passed to Fragment(): the uniform under test and the statement that turns it into a colour.
    std::string declarations, body;
    // Runs on a new material before the draw; the "unset" case leaves it empty to test the
    // defaults.
    std::function<void(Material&)> set;
    Rgb expected;
};

void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.what; }

class MaterialParameter : public RenderFixture, public ::testing::WithParamInterface<ParameterCase> {};

// A setter that misses its uniform leaves a default in place, which gives a different colour from
// the one expected.
TEST_P(MaterialParameter, ReachesTheUniformOfTheSameName) {
    const ParameterCase& c = GetParam();
    std::string error;
    auto shader = Shader::Create(std::string("Tests/") + c.what, kVertex, Fragment(c.declarations, c.body), &error);
    ASSERT_NE(shader, nullptr) << error;
    auto material = std::make_shared<Material>(shader);
    c.set(*material);
    auto* go = AddSquare("Quad", Color::white(), {0, 0, 0});
    // Replaces the material AddSquare made, so the white passed above plays no part in the result.
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    EXPECT_TRUE(Near(AtWorld(Shot(), 0, 0), c.expected)) << c.what << ": " << AtWorld(Shot(), 0, 0);
}

// Expected bytes are the shader's result times 255: a float of 0.5 gives 127.5, which rounds to
// 128. In the unset case _Amount is 0 and white times white times 0.5 gives 128 in each channel,
// while alpha adds up to 0.5 + 0.5 = 1, so the square stays opaque.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MaterialParameter,
    ::testing::Values(ParameterCase{"float",
                                    "uniform float _DissolveAmount;",
                                    "fragColor = vec4(_DissolveAmount, 0.0, 0.0, 1.0);",
                                    [](Material& m) { m.SetFloat("_DissolveAmount", 0.5f); },
                                    {128, 0, 0}},
                      ParameterCase{"vector",
                                    "uniform vec4 _TapPosition;",
                                    "fragColor = vec4(_TapPosition.zyx, 1.0);",
                                    [](Material& m) {
                                        // Three different values read back as zyx: 0.75, 0.5 and
                                        // 0.25 become 191, 128 and 64, so swapped or repeated
                                        // components show.
                                        m.SetVector("_TapPosition", {0.25f, 0.5f, 0.75f, 1.0f});
                                    },
                                    {191, 128, 64}},
                      ParameterCase{"colours",
                                    "uniform vec4 _GradientColor1; uniform vec4 _GradientColor2;",
                                    "fragColor = _GradientColor1 * 0.5 + _GradientColor2 * 0.5;",
                                    [](Material& m) {
                                        // Two colours on one shader, mixed half and half: if one
                                        // overwrote the other, the result would be pure red or
                                        // pure blue instead of 128, 0, 128.
                                        m.SetColor("_GradientColor1", Color::red());
                                        m.SetColor("_GradientColor2", Color::blue());
                                    },
                                    {128, 0, 128}},
                      ParameterCase{"matrix",
                                    "uniform mat4 _Warp;",
                                    "fragColor = vec4((_Warp * vec4(1.0, 0.0, 0.0, 1.0)).xyz, 1.0);",
                                    [](Material& m) {
                                        // The point (1, 0, 0) is scaled to (0.5, 0, 0), then moved
                                        // to (0.5, 0.5, 0). A transposed matrix would lose the
                                        // move and leave green at 0.
                                        m.SetMatrix("_Warp", Matrix4x4::TRS({0, 0.5f, 0}, {}, {0.5f, 1, 1}));
                                    },
                                    {128, 128, 0}},
                      ParameterCase{"texture",
                                    "uniform sampler2D _Mask;",
                                    "fragColor = texture(_Mask, vec2(0.5));",
                                    [](Material& m) {
                                        // The local handle ends with this lambda, before the draw,
                                        // so the material has to keep the texture alive. With a
                                        // single texel, sampling at 0.5 returns its exact colour.
                                        auto t = std::make_shared<Texture2D>(1, 1);
                                        t->SetPixels32({Color32(10, 200, 30, 255)});
                                        m.SetTexture("_Mask", t);
                                    },
                                    {10, 200, 30}},
                      ParameterCase{
                          "unset: zero, white colour, white texture",
                          "uniform float _Amount; uniform vec4 _Color; uniform sampler2D _MainTex;",
                          "fragColor = vec4(_Amount, 0.0, 0.0, 0.5) + _Color * texture(_MainTex, vec2(0.5)) * 0.5;",
                          [](Material&) {},
                          {128, 128, 128}}));

TEST_F(RenderFixture, AMaterialsUnsetParametersDoNotShowAnotherMaterialsValues) {
    // Both on one shader: the red one draws first (farther), then the one that never set _Color.
    AddSquare("Red", Color::red(), {-1, 0, 1});
    auto* plain = AddSquare("Plain", Color::white(), {1, 0, 0});
    // A uniform keeps its value in the GL program from one draw to the next. Unless the default
    // white is sent for this material, it would be drawn with the red left by the square before
    // it.
    plain->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Color")));
    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -1.5f, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(AtWorld(shot, 1.5f, 0), (Rgb{255, 255, 255}));
}

TEST(MaterialCopy, InstantiateCopiesShaderParametersAndQueueAndThenChangesAlone) {
    Material original(Shader::Find("Unlit/Texture"));
    original.SetColor("_Color", Color::red());
    original.SetFloat("_DissolveAmount", 0.25f);
    original.SetRenderQueue(3000);
    auto texture = std::make_shared<Texture2D>(2, 2);
    original.SetTexture("_MainTex", texture);

    // Parameters are copied by value, but the texture stays shared: the check below expects the
    // same pointer.
    auto copy = Material::Instantiate(original);
    EXPECT_EQ(copy->shader(), original.shader());
    EXPECT_EQ(copy->GetColor("_Color"), Color::red());
    EXPECT_EQ(copy->GetFloat("_DissolveAmount"), 0.25f);
    EXPECT_EQ(copy->renderQueue(), 3000);
    EXPECT_EQ(copy->GetTexture("_MainTex"), texture);

    copy->SetColor("_Color", Color::green());
    copy->SetFloat("_DissolveAmount", 1.0f);
    // Read from the original after the copy has changed, to show that the two do not share their
    // parameter storage.
    EXPECT_EQ(original.GetColor("_Color"), Color::red());
    EXPECT_EQ(original.GetFloat("_DissolveAmount"), 0.25f);

    // Kinds are kept apart: a float read as a colour is unset.
    EXPECT_EQ(original.GetColor("_DissolveAmount"), Color(0, 0, 0, 0));
    // _Color is special: never set, it reads as white, while the unset name above reads as all
    // zeros.
    EXPECT_EQ(Material(Shader::Find("Unlit/Color")).GetColor("_Color"), Color::white());
}
