// The engine's count of its GL objects follows what is made at first use and deleted with its
// owner, kind by kind.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "engine/render/GpuObjects.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"

using namespace Engine;
using RenderTest::RenderFixture;

namespace {

class GpuObjectsTest : public RenderFixture {};

}  // namespace

TEST_F(GpuObjectsTest, EachKindIsCountedFromFirstUseUntilItsOwnerGoes) {
    const GpuObjectCounts start = GpuObjects::Live();
    {
        auto texture = std::make_shared<Texture2D>(4, 4);
        auto mesh = RenderTest::Square();
        auto target = std::make_shared<RenderTexture>(8, 8, false, 4);
        auto shader =
            Shader::Create("Test/Counted", Shader::StandardVertexSource(),
                           "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = vec4(1); }\n");
        ASSERT_TRUE(shader);
        // Made: the program at once, the rest when first used.
        GpuObjectCounts made = GpuObjects::Live();
        EXPECT_EQ(made.programs, start.programs + 1);
        EXPECT_EQ(made.textures, start.textures);
        EXPECT_EQ(made.meshes, start.meshes);
        EXPECT_EQ(made.targets, start.targets);

        ASSERT_TRUE(texture->Bind(0));
        ASSERT_TRUE(mesh->BindForDraw());
        ASSERT_NE(target->framebuffer(), 0u);
        made = GpuObjects::Live();
        EXPECT_EQ(made.textures, start.textures + 2);  // the image and the target's colour
        EXPECT_EQ(made.meshes, start.meshes + 1);
        EXPECT_EQ(made.targets, start.targets + 1);

        // Released, the GPU side goes while the objects stay.
        mesh->Release();
        target->Release();
        made = GpuObjects::Live();
        EXPECT_EQ(made.meshes, start.meshes);
        EXPECT_EQ(made.targets, start.targets);
        EXPECT_EQ(made.textures, start.textures + 1);
    }
    EXPECT_EQ(GpuObjects::Live(), start);
}

TEST_F(GpuObjectsTest, AShaderLinkedOnFirstUseHoldsNoProgramUntilItIsUsed) {
    const int programs = GpuObjects::Live().programs;
    auto shader = Shader::CreateOnFirstUse("Test/Later", Shader::StandardVertexSource(),
                                           "#version 300 es\nprecision highp float;\nuniform vec4 _Tint;\nout vec4 c;\n"
                                           "void main() { c = _Tint; }\n");
    ASSERT_TRUE(shader);
    EXPECT_EQ(GpuObjects::Live().programs, programs);
    EXPECT_NE(shader->Program(), 0u);
    EXPECT_TRUE(shader->HasProperty("_Tint"));
    EXPECT_EQ(GpuObjects::Live().programs, programs + 1);

    // A source that does not compile is found at first use: nothing to draw with, no program.
    auto broken = Shader::CreateOnFirstUse("Test/Broken", Shader::StandardVertexSource(), "not glsl");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Program(), 0u);
    EXPECT_EQ(GpuObjects::Live().programs, programs + 1);
    shader.reset();
    EXPECT_EQ(GpuObjects::Live().programs, programs);
}
