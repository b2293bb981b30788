// Mesh renderers, meshes and sprite renderers.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture2D.hpp"

using namespace Engine;
using namespace RenderTest;

namespace {
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};
}

TEST_F(RenderFixture, CopiesShareTheTemplatesMaterialUntilOneAsksForItsOwn) {
    auto* templ = AddSquare("Template", Color::red(), {0, 10, 0});  // out of view
    auto shared = templ->GetComponent<MeshRenderer>()->sharedMaterial();
    std::vector<MeshRenderer*> copies;
    for (int i = 0; i < 3; ++i) {
        auto* go = Instantiate(templ);
        // The squares are 2 units wide and 3 apart, so they do not overlap and each can be read at
        // its own centre.
        go->transform()->SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0, 0});
        copies.push_back(go->GetComponent<MeshRenderer>());
        EXPECT_EQ(copies.back()->sharedMaterial(), shared);
    }

    // One change of the shared material shows on every copy.
    shared->SetColor("_Color", Color::green());
    Image shot = Shot();
    for (float x : {-3.0f, 0.0f, 3.0f}) EXPECT_EQ(AtWorld(shot, x, 0), kGreen) << x;

    // The middle one takes its own: a copy made once, with the values it had.
    const auto own = copies[1]->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetColor("_Color"), Color::green());
    // Asking again returns the same object, and from now on `sharedMaterial` names it too, so the
    // renderer has left the shared one for good.
    EXPECT_EQ(copies[1]->material(), own);
    EXPECT_EQ(copies[1]->sharedMaterial(), own);
    own->SetColor("_Color", Color::blue());
    // Both are changed after the split: had the copy still been tied to the shared material, the
    // middle square would turn red with the others.
    shared->SetColor("_Color", Color::red());
    shot = Shot();
    EXPECT_EQ(AtWorld(shot, -3, 0), kRed);
    EXPECT_EQ(AtWorld(shot, 0, 0), kBlue);
    EXPECT_EQ(AtWorld(shot, 3, 0), kRed);

    // A copy of the one with its own material shares that one, and owns nothing yet.
    auto* again = Instantiate(copies[1]->gameObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(again->sharedMaterial(), own);
    // Asking makes a further copy, so neither renderer can change the other's look through
    // `material()`.
    EXPECT_NE(again->material(), own);
    EXPECT_EQ(again->sortingOrder, copies[1]->sortingOrder);
}

TEST_F(RenderFixture, MeshFilterCopiesShareTheMeshUntilOneAsksForItsOwn) {
    auto* templ = AddSquare("Template", Color::red(), {0, 0, 0});
    auto* copy = Instantiate(templ)->GetComponent<MeshFilter>();
    const auto shared = templ->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(copy->sharedMesh(), shared);
    // `mesh()` is the call that copies; `sharedMesh()` above only looks. The copy begins with
    // equal vertices and is made once.
    auto own = copy->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->vertices(), shared->vertices());
    EXPECT_EQ(copy->mesh(), own);
}

TEST_F(RenderFixture, ChangedMeshDataIsUploadedAtTheNextDraw) {
    auto* go = AddSquare("Quad", Color::white(), {0, 0, 0});
    auto material = std::make_shared<Material>(Shader::Find("Unlit/VertexColor"));
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The filter keeps the mesh alive, so the reference holds for the whole test. Changes through
    // it reach the renderer without being assigned again.
    Mesh& mesh = *go->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(AtWorld(Shot(), 0, 0), (Rgb{255, 255, 255}));  // no colours: white

    // One colour for each of the square's four vertices; another number would make the mesh
    // invalid.
    mesh.SetColors32(std::vector<Color32>(4, Color32(0, 0, 255, 255)));
    EXPECT_EQ(AtWorld(Shot(), 0, 0), kBlue);

    // Only the positions change and the colours stay, so the square is still blue at (3, 3). The
    // bounds are right at once, before any draw.
    mesh.SetVertices({{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}});
    EXPECT_EQ(mesh.bounds(), (Bounds{{2, 2, 0}, {4, 4, 0}}));
    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, 0, 0), kBlack);
    EXPECT_EQ(AtWorld(shot, 3, 3), kBlue);

    // An empty list takes the colours away, which brings back the white of a mesh that never had
    // any.
    mesh.SetColors32({});
    EXPECT_EQ(AtWorld(Shot(), 3, 3), (Rgb{255, 255, 255}));
}

TEST_F(RenderFixture, AnInvalidMeshIsReportedOnceAndNotDrawn) {
    // `spoil` breaks one thing in a good square, and `message` is what the log must say about it
    // after the mesh's name.
    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"index out of range",
         [](Mesh& m) {
             // The square has four vertices, so 3 is the highest index allowed.
             m.SetTriangles({0, 1, 7});
         },
         "index 7 is out of range"},
        {"index count",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2, 3});
         },
         "index count is not a multiple of 3"},
        {"uv count",
         [](Mesh& m) {
             m.SetUVs({{0, 0}});
         },
         "uv count differs from the vertex count"},
        {"colour count",
         [](Mesh& m) {
             m.SetColors32({Color32(), Color32()});
         },
         "colour count differs from the vertex count"},
    };
    for (const Case& c : cases) {
        auto* go = AddSquare("Quad", Color::red(), {0, 0, 0});
        Mesh& mesh = *go->GetComponent<MeshFilter>()->sharedMesh();
        mesh.SetName("Broken");
        c.spoil(mesh);
        // Made anew for each case, so the errors of an earlier one are not counted.
        LogCapture log;
        EXPECT_EQ(AtWorld(Shot(), 0, 0), kBlack) << c.what;
        // The second draw is there for the count: the same broken mesh must not be reported again.
        Shot();
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Mesh 'Broken': ") + c.message)) << c.what;
        // Takes the broken square away, so the next case draws and logs only its own.
        DestroyImmediate(go);
    }
}

namespace {

// Left half red, right half blue, `w` x `h` pixels.
std::shared_ptr<Texture2D> TwoColours(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y * w + x)] = x < w / 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
    t->SetPixels32(std::move(px));
    // Without blending between texels the colours stay exact right up to the seam.
    t->SetFilterMode(FilterMode::Point);
    return t;
}

}  // namespace

TEST_F(RenderFixture, SpriteDrawsAtItsPixelsPerUnitAroundItsPivotTintedByItsColour) {
    auto texture = TwoColours(20, 10);
    auto* go = GameObject::Create("Sprite");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // The centred pivot puts it at x -1..1 and y -0.5..0.5, so the points at 0.7 up and 1.2 across
    // lie just outside.
    sr->sprite = Sprite::Create(texture, {0, 0, 20, 10}, {0.5f, 0.5f}, 10.0f);  // 2 x 1 units
    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -0.5f, 0), kRed);
    EXPECT_EQ(AtWorld(shot, 0.5f, 0), kBlue);
    EXPECT_EQ(AtWorld(shot, 0, 0.7f), kBlack);
    EXPECT_EQ(AtWorld(shot, 1.2f, 0), kBlack);

    // Bottom-left pivot, a tint, and half the pixels per unit: 4 x 2 units from the origin.
    sr->sprite = Sprite::Create(texture, {0, 0, 20, 10}, {0, 0}, 5.0f);
    // Half alpha over the black background leaves half of each colour, about 128. The sprite now
    // covers x 0..4 and y 0..2, with the seam at x = 2.
    sr->color = Color(1, 1, 1, 0.5f);
    shot = Shot();
    EXPECT_TRUE(Near(AtWorld(shot, 1, 1), Rgb{128, 0, 0})) << AtWorld(shot, 1, 1);
    EXPECT_TRUE(Near(AtWorld(shot, 3, 1), Rgb{0, 0, 128})) << AtWorld(shot, 3, 1);
    EXPECT_EQ(AtWorld(shot, -0.5f, 1), kBlack);

    // A sub-rectangle of the texture: its blue half only.
    sr->sprite = Sprite::Create(texture, {10, 0, 10, 10}, {0.5f, 0.5f}, 10.0f);
    sr->color = Color::white();
    EXPECT_EQ(AtWorld(Shot(), -0.4f, 0), kBlue);
}

TEST_F(RenderFixture, SlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    // 30 x 30: a 10-pixel red frame around a green middle; 10 pixels a unit, so 1-unit borders.
    auto texture = std::make_shared<Texture2D>(30, 30);
    std::vector<Color32> px(900);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            px[static_cast<size_t>(y * 30 + x)] =
                (x >= 10 && x < 20 && y >= 10 && y < 20) ? Color32(0, 255, 0, 255) : Color32(255, 0, 0, 255);
    texture->SetPixels32(std::move(px));
    texture->SetFilterMode(FilterMode::Point);
    auto* sr = GameObject::Create("Panel")->AddComponent<SpriteRenderer>();
    // The last argument gives the borders in texture pixels; divided by the 10 pixels a unit they
    // are 1 unit each.
    sr->sprite = Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 10.0f, {10, 10, 10, 10});
    sr->drawMode = SpriteRenderer::DrawMode::Sliced;
    // The borders keep their unit, so the middle covers x -2..2 and y -1..1. Plain stretching
    // would make the frame 2 units wide at the sides, and x = -1.8 would be red.
    sr->size = {6, 4};  // x -3..3, y -2..2

    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -2.5f, 0), kRed);    // left border, 1 unit wide
    EXPECT_EQ(AtWorld(shot, -1.8f, 0), kGreen);  // stretched middle
    EXPECT_EQ(AtWorld(shot, 2.5f, 0), kRed);
    EXPECT_EQ(AtWorld(shot, 0, 1.5f), kRed);  // top border
    EXPECT_EQ(AtWorld(shot, 0, -1.5f), kRed);
    EXPECT_EQ(AtWorld(shot, 0, 0.9f), kGreen);
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), kBlack);
    EXPECT_EQ(AtWorld(shot, 0, 2.5f), kBlack);

    // Resizing rebuilds it.
    sr->size = {8, 4};
    shot = Shot();
    EXPECT_EQ(AtWorld(shot, 3.5f, 0), kRed);
    EXPECT_EQ(AtWorld(shot, 2.5f, 0), kGreen);
}

TEST_F(RenderFixture, SpriteRendererCopiesKeepSpriteColourAndMode) {
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(TwoColours(4, 4), {0, 0, 4, 4});
    sr->color = Color::green();
    sr->drawMode = SpriteRenderer::DrawMode::Sliced;
    sr->size = {3, 2};
    sr->sortingOrder = 4;
    // Given a component, `Instantiate` returns the matching component of the copy, so the fields
    // can be compared directly.
    auto* copy = Instantiate(sr);
    EXPECT_EQ(copy->sprite, sr->sprite);
    EXPECT_EQ(copy->color, Color::green());
    EXPECT_EQ(copy->drawMode, SpriteRenderer::DrawMode::Sliced);
    EXPECT_EQ(copy->size, (Vector2{3, 2}));
    EXPECT_EQ(copy->sortingOrder, 4);
    // No material was set, so both use the common default instead of copies of it.
    EXPECT_EQ(copy->sharedMaterial(), SpriteRenderer::defaultMaterial());
    // Without a texture, or with a rectangle of no width, there is no sprite, and the caller gets
    // null.
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
    EXPECT_EQ(Sprite::Create(TwoColours(2, 2), {0, 0, 0, 1}), nullptr);
}

TEST_F(RenderFixture, ShadersMeshesAndTexturesMadeBeforeANewContextDrawInIt) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixels32({Color32(0, 255, 0, 255)});
    auto textured = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    textured->SetTexture("_MainTex", texture);
    AddSquare("Red", Color::red(), {-2, 0, 0});
    AddSquare("Green", Color::white(), {2, 0, 0})->GetComponent<MeshRenderer>()->SetSharedMaterial(textured);
    // This shot matters for more than its colours: it draws everything in the first context, so
    // the objects already hold GPU data when that context goes.
    Image before = Shot();
    ASSERT_EQ(AtWorld(before, -2, 0), kRed);
    ASSERT_EQ(AtWorld(before, 2, 0), kGreen);

    // As when the app's window is closed and another opened in the same process.
    Gl().TearDown();
    Gl().SetUp();
    Image after = Shot();
    EXPECT_EQ(AtWorld(after, -2, 0), kRed);
    EXPECT_EQ(AtWorld(after, 2, 0), kGreen);
}
