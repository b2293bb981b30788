// The main loop keeps the frame on screen when the next one would draw the same: every change
// a frame can show must make it draw, and nothing else may.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using RenderTest::Rgb;

namespace {

class FrameDigestFixture : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Renderer::ResetFrameCounts();
        // A world camera on the screen: 10 pixels a unit, the origin at the centre.
        GameObject* camGo = GameObject::Create("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = static_cast<float>(kHeight) / 20.0f;
        cam->backgroundColor = Color::black();

        square = GameObject::Create("Square");
        square->transform()->SetPosition({-4, 0, 0});
        square->AddComponent<MeshFilter>()->SetSharedMesh(RenderTest::Square(1.0f));
        squareMaterial = RenderTest::ColorMaterial(Color::red());
        square->AddComponent<MeshRenderer>()->SetSharedMaterial(squareMaterial);

        spriteTexture = std::make_shared<Texture2D>(2, 2);
        spriteTexture->SetPixels32(std::vector<Color32>(4, Color32(0, 0, 255, 255)));
        GameObject* spriteGo = GameObject::Create("Sprite");
        spriteGo->transform()->SetPosition({4, 0, 0});
        sprite = spriteGo->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(spriteTexture, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 1.0f);

        GameObject* canvas = MakeCanvas("Canvas");
        group = canvas->AddComponent<CanvasGroup>();
        panel = MakeImage("Panel", canvas->transform(), 10, 10, 30, 20, Color::green());
        RectTransform* labelRt = MakeRect("Label", canvas->transform(), 10, 80, 140, 30);
        label = labelRt->gameObject()->AddComponent<Text>();
        label->SetFontSize(20);
        label->SetColor(Color::red());
        label->SetText("one");
        Frame();
    }

    // One frame as the main loop runs it; true when it was drawn.
    bool Step() {
        clock->Advance(1.0 / 60.0);
        Time::BeginFrame();
        World& w = World::Get();
        w.FrameStart();
        w.UpdatePhase();
        w.LateUpdatePhase();
        const bool drawn = Renderer::RenderFrameIfChanged(kWidth, kHeight, false);
        if (drawn) shot = RenderTest::Gl().window.ReadPixels();
        w.EndOfFrame();
        return drawn;
    }

    Camera* cam = nullptr;
    GameObject* square = nullptr;
    std::shared_ptr<Material> squareMaterial;
    std::shared_ptr<Texture2D> spriteTexture;
    SpriteRenderer* sprite = nullptr;
    CanvasGroup* group = nullptr;
    UI::Image* panel = nullptr;
    Text* label = nullptr;
    Engine::Image shot;
};

TEST_F(FrameDigestFixture, AnUnchangedFrameIsKeptAndEveryChangeIsDrawnOnce) {
    ASSERT_TRUE(Step());  // the first frame always draws
    EXPECT_FALSE(Step());
    EXPECT_FALSE(Step());

    struct Case {
        const char* what;
        std::function<void()> change;
        // The pixel (screen, origin bottom left) that shows the change, and what it shows.
        int x, y;
        Rgb expected;
    };
    const std::vector<Case> cases = {
        {"material colour", [&] { squareMaterial->SetColor("_Color", Color::white()); }, 40, 60, {255, 255, 255}},
        {"mesh moved",
         [&] {
             square->transform()->SetPosition({-5, 0, 0});
         },
         27,
         60,
         {255, 255, 255}},
        {"mesh data",
         [&] {
             square->GetComponent<MeshFilter>()->sharedMesh()->SetVertices(
                 {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
         },
         20,
         60,
         {255, 255, 255}},
        {"camera field", [&] { cam->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f); }, 80, 20, {0, 0, 255}},
        {"camera moved",
         [&] {
             cam->transform()->SetPosition({1, 0, -10});
         },
         95,
         60,
         {0, 0, 255}},
        {"sprite renderer field", [&] { sprite->color = Color(1.0f, 1.0f, 0.0f, 1.0f); }, 110, 60, {0, 0, 0}},
        {"texture pixels",
         [&] { spriteTexture->SetPixels32(std::vector<Color32>(4, Color32(255, 255, 255, 255))); },
         110,
         60,
         {255, 255, 0}},
        {"ui colour", [&] { panel->SetColor(Color(1.0f, 0.0f, 1.0f, 1.0f)); }, 20, 20, {255, 0, 255}},
        {"ui moved",
         [&] {
             panel->rectTransform()->SetAnchoredPosition({12, 10});
         },
         41,
         20,
         {255, 0, 255}},
        {"group alpha", [&] { group->alpha = 0.0f; }, 20, 20, {0, 0, 255}},
        {"group alpha back", [&] { group->alpha = 1.0f; }, 20, 20, {255, 0, 255}},
        {"object hidden", [&] { panel->gameObject()->SetActive(false); }, 20, 20, {0, 0, 255}},
        {"object shown", [&] { panel->gameObject()->SetActive(true); }, 20, 20, {255, 0, 255}},
        {"clear colour",
         [&] {
             cam->clearFlags = Camera::ClearFlags::Nothing;
             Renderer::SetClearColor(Color::white());
         },
         80,
         20,
         {255, 255, 255}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Step()) << c.what;
        EXPECT_EQ(UiFixture::Px(shot, c.x, c.y), c.expected) << c.what;
        EXPECT_FALSE(Step()) << c.what << ": drawn again with nothing changed";
    }

    // Text is drawn from glyphs packed while gathering: the new text shows on the first frame.
    const Engine::Image before = shot;
    label->SetText("two words");
    EXPECT_TRUE(Step());
    EXPECT_NE(before.pixels, shot.pixels);
    EXPECT_FALSE(Step());
}

// Changes that reach no transform, material or mesh: the order things draw in, a component
// switched off, a canvas brought forward.
TEST_F(FrameDigestFixture, OrderAndSwitchesThatMoveNothingStillDraw) {
    GameObject* canvas = panel->transform()->parent()->gameObject();
    UI::Image* over = MakeImage("Over", canvas->transform(), 10, 10, 30, 20, Color::blue());
    GameObject* topCanvas = MakeCanvas("Top", 5);
    UI::Image* top = MakeImage("TopImage", topCanvas->transform(), 30, 10, 20, 20, Color(1.0f, 1.0f, 0.0f, 1.0f));
    (void)top;
    ASSERT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(UiFixture::Px(shot, 35, 20), (Rgb{255, 255, 0}));

    panel->transform()->SetAsLastSibling();
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{0, 255, 0}));
    EXPECT_FALSE(Step());

    panel->SetEnabled(false);
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{0, 0, 255}));
    EXPECT_FALSE(Step());

    topCanvas->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 35, 20), (Rgb{0, 0, 255}));
    EXPECT_FALSE(Step());

    Destroy(over->gameObject());
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{0, 0, 0}));
    EXPECT_FALSE(Step());
}

TEST_F(FrameDigestFixture, SettingWhatIsAlreadyThereDrawsNothing) {
    ASSERT_TRUE(Step());
    squareMaterial->SetColor("_Color", Color::red());
    square->transform()->SetPosition(square->transform()->position());
    panel->SetColor(panel->color());
    group->alpha = 1.0f;
    EXPECT_FALSE(Step());
}

TEST_F(FrameDigestFixture, WhatAnOpaqueCoverHidesIsNotDrawnButTheCoverFadingIs) {
    GameObject* coverCanvas = MakeCanvas("Splash", 100);
    auto* coverGroup = coverCanvas->AddComponent<CanvasGroup>();
    UI::Image* cover =
        MakeImage("Cover", coverCanvas->transform(), 0, 0, kWidth, kHeight, Color(0.2f, 0.2f, 0.2f, 1.0f));
    (void)cover;
    ASSERT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{51, 51, 51}));

    // Beneath the cover: nothing new on screen.
    squareMaterial->SetColor("_Color", Color::white());
    panel->SetColor(Color::blue());
    label->SetText("hidden");
    EXPECT_FALSE(Step());

    // The cover starts to fade: what lies beneath shows through, as it is now.
    coverGroup->alpha = 0.5f;
    EXPECT_TRUE(Step());
    const Rgb through = UiFixture::Px(shot, 20, 20);
    EXPECT_TRUE(RenderTest::Near(through, {25, 25, 153}, 3)) << through;
    EXPECT_FALSE(Step());
    coverCanvas->SetActive(false);
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{0, 0, 255}));
}

// A renderer of its own kind that says nothing about what it draws.
class Unknown : public RendererComponent {
    ENGINE_COMPONENT(Unknown)
public:
    void Draw(const DrawContext&) override {}
};

TEST_F(FrameDigestFixture, ARendererThatCannotSayWhatChangedDrawsEveryFrame) {
    ASSERT_TRUE(Step());
    GameObject::Create("Unknown")->AddComponent<Unknown>();
    EXPECT_TRUE(Step());
    EXPECT_TRUE(Step());
    EXPECT_EQ(Renderer::framesSkipped(), 0u);
}

}  // namespace
