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
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderTexture.hpp"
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

// A frame where little changed redraws only that part over a copy of the last one; it must
// equal the frame drawn whole.
TEST_F(FrameDigestFixture, APartRedrawnEqualsTheWholeFrameDrawnAgain) {
    UI::Image* badge = MakeImage("Badge", panel->transform()->parent(), 100, 90, 12, 12, Color(1, 1, 1, 0.5f));
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Renderer::RenderFrameIfChanged(kWidth, kHeight, true));
    struct Case {
        const char* what;
        std::function<void()> change;
        bool inPart;  // drawn again in part, not whole
    };
    const std::vector<Case> cases = {
        {"ui colour", [&] { panel->SetColor(Color::blue()); }, true},
        {"ui moved over another",
         [&] {
             panel->rectTransform()->SetAnchoredPosition({95, 85});
         },
         true},
        {"ui moved back",
         [&] {
             panel->rectTransform()->SetAnchoredPosition({10, 10});
         },
         true},
        {"text", [&] { label->SetText("a longer line"); }, true},
        {"group alpha", [&] { group->alpha = 0.5f; }, true},
        {"half-transparent over the world",
         [&] {
             badge->rectTransform()->SetAnchoredPosition({36, 55});
         },
         true},
        {"object hidden", [&] { badge->gameObject()->SetActive(false); }, false},
        {"world", [&] { squareMaterial->SetColor("_Color", Color::white()); }, false},
        {"ui after the world", [&] { panel->SetColor(Color::red()); }, true},
    };
    for (const Case& c : cases) {
        const uint64_t drawnBefore = Renderer::framesDrawn();
        const double shareBefore = Renderer::screenShareDrawn() * static_cast<double>(drawnBefore);
        c.change();
        ASSERT_TRUE(Step()) << c.what;
        const double share = Renderer::screenShareDrawn() * static_cast<double>(Renderer::framesDrawn()) - shareBefore;
        if (c.inPart)
            EXPECT_LT(share, 0.99) << c.what;
        else
            EXPECT_DOUBLE_EQ(share, 1.0) << c.what;
        const Engine::Image part = shot;
        // The same frame drawn whole, through the same copy.
        ASSERT_TRUE(Renderer::RenderFrameIfChanged(kWidth, kHeight, true));
        const Engine::Image whole = RenderTest::Gl().window.ReadPixels();
        ASSERT_EQ(part.pixels.size(), whole.pixels.size()) << c.what;
        size_t differ = 0;
        for (size_t i = 0; i < part.pixels.size(); ++i) differ += part.pixels[i] != whole.pixels[i];
        EXPECT_EQ(differ, 0u) << c.what;
        EXPECT_FALSE(Step()) << c.what;
    }
}

TEST_F(FrameDigestFixture, AResizedScreenOrANewTargetDrawsWhole) {
    ASSERT_TRUE(Step());
    panel->SetColor(Color::blue());
    ASSERT_TRUE(Step());
    const double partShare = Renderer::screenShareDrawn();
    EXPECT_LT(partShare, 1.0);
    // Frames drawn straight to the window (as a test or the driver may) leave the copy behind:
    // the next frame is whole.
    Renderer::RenderFrame(kWidth, kHeight);
    panel->SetColor(Color::green());
    Renderer::ResetFrameCounts();
    ASSERT_TRUE(Step());
    EXPECT_DOUBLE_EQ(Renderer::screenShareDrawn(), 1.0);
    panel->SetColor(Color::blue());
    ASSERT_TRUE(Step());
    EXPECT_LT(Renderer::screenShareDrawn(), 1.0);
    // Another drawable size: whole, at that size.
    clock->Advance(1.0 / 60.0);
    ASSERT_TRUE(Renderer::RenderFrameIfChanged(kWidth - 10, kHeight - 10, false));
    EXPECT_GT(Renderer::screenShareDrawn(), partShare);
}

// Draws like a mesh renderer and counts how often it was asked to.
class CountingSquare : public MeshRenderer {
    ENGINE_COMPONENT(CountingSquare)
public:
    void Draw(const DrawContext& context) override {
        ++draws;
        MeshRenderer::Draw(context);
    }
    int draws = 0;
};

// A camera drawing a still picture into a target that the UI shows, as the finish screen does.
class TargetFixture : public FrameDigestFixture {
protected:
    static constexpr int kPictureLayer = 5;
    void SetUp() override {
        FrameDigestFixture::SetUp();
        cam->cullingMask = ~(1u << kPictureLayer);
        picture = std::make_shared<RenderTexture>(20, 20);
        GameObject* targetGo = GameObject::Create("TargetCamera");
        targetGo->transform()->SetPosition({100, 0, -10});
        targetCam = targetGo->AddComponent<Camera>();
        targetCam->orthographicSize = 1.0f;
        targetCam->backgroundColor = Color::black();
        targetCam->cullingMask = 1u << kPictureLayer;
        targetCam->targetTexture = picture;
        subject = GameObject::Create("Subject");
        subject->SetLayer(kPictureLayer);
        subject->transform()->SetPosition({100, 0, 0});
        subject->AddComponent<MeshFilter>()->SetSharedMesh(RenderTest::Square(2.0f));
        subjectMaterial = RenderTest::ColorMaterial(Color(1.0f, 1.0f, 0.0f, 1.0f));
        counted = subject->AddComponent<CountingSquare>();
        counted->SetSharedMaterial(subjectMaterial);
        GameObject* showCanvas = MakeCanvas("Show", 200);
        RectTransform* rt = MakeRect("Picture", showCanvas->transform(), 100, 40, 20, 20);
        rt->gameObject()->AddComponent<RawImage>()->SetTexture(picture);
    }
    std::shared_ptr<RenderTexture> picture;
    Camera* targetCam = nullptr;
    GameObject* subject = nullptr;
    std::shared_ptr<Material> subjectMaterial;
    CountingSquare* counted = nullptr;
};

TEST_F(TargetFixture, AStillPictureInATargetIsNotDrawnAgainWhileOnlyTheUiMoves) {
    ASSERT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 110, 50), (Rgb{255, 255, 0}));
    const int draws = counted->draws;
    const uint64_t content = picture->contentVersion();

    panel->SetColor(Color::blue());
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(UiFixture::Px(shot, 110, 50), (Rgb{255, 255, 0}));
    EXPECT_EQ(counted->draws, draws);
    EXPECT_EQ(picture->contentVersion(), content);

    // What the target camera sees changes: the target and the screen show it on that frame.
    struct Case {
        const char* what;
        std::function<void()> change;
        Rgb expected;
    };
    const std::vector<Case> cases = {
        {"its material", [&] { subjectMaterial->SetColor("_Color", Color::white()); }, {255, 255, 255}},
        {"it moved away",
         [&] {
             subject->transform()->SetPosition({110, 0, 0});
         },
         {0, 0, 0}},
        {"it came back",
         [&] {
             subject->transform()->SetPosition({100, 0, 0});
         },
         {255, 255, 255}},
        {"the camera's background", [&] { targetCam->backgroundColor = Color::red(); }, {255, 255, 255}},
        {"the camera moved",
         [&] {
             targetCam->transform()->SetPosition({103.5f, 0, -10});
         },
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Step()) << c.what;
        EXPECT_EQ(UiFixture::Px(shot, 110, 50), c.expected) << c.what;
        EXPECT_FALSE(Step()) << c.what;
    }

    // Something else drew into the target: this camera's picture is drawn again.
    targetCam->transform()->SetPosition({100, 0, -10});
    EXPECT_TRUE(Step());
    GameObject* other = GameObject::Create("Other");
    auto* otherCam = other->AddComponent<Camera>();
    otherCam->cullingMask = 0;
    otherCam->backgroundColor = Color::blue();
    otherCam->targetTexture = picture;
    otherCam->SetEnabled(false);
    otherCam->Render();
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 110, 50), (Rgb{255, 255, 255}));

    // A frame drawn whole (the automation driver's) draws every target.
    const int before = counted->draws;
    Renderer::RenderFrameIfChanged(kWidth, kHeight, true);
    EXPECT_EQ(counted->draws, before + 1);
}

TEST_F(TargetFixture, UnderAnOpaqueCoverOnlyTargetsAreDrawn) {
    GameObject* screenThing = GameObject::Create("OnScreen");
    screenThing->transform()->SetPosition({-4, 4, 0});
    screenThing->AddComponent<MeshFilter>()->SetSharedMesh(RenderTest::Square(1.0f));
    auto* onScreen = screenThing->AddComponent<CountingSquare>();
    onScreen->SetSharedMaterial(RenderTest::ColorMaterial(Color::white()));
    GameObject* coverCanvas = MakeCanvas("Cover", 100);
    auto* coverGroup = coverCanvas->AddComponent<CanvasGroup>();
    MakeImage("Cover", coverCanvas->transform(), 0, 0, kWidth, kHeight, Color(0.2f, 0.2f, 0.2f, 1.0f));
    ASSERT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{51, 51, 51}));
    EXPECT_EQ(UiFixture::Px(shot, 110, 50), (Rgb{255, 255, 0}));
    const int screenDraws = onScreen->draws;

    // The picture above the cover changes: drawn, but nothing of the hidden screen camera.
    subjectMaterial->SetColor("_Color", Color::green());
    EXPECT_TRUE(Step());
    EXPECT_EQ(UiFixture::Px(shot, 110, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(UiFixture::Px(shot, 20, 20), (Rgb{51, 51, 51}));
    EXPECT_EQ(onScreen->draws, screenDraws);

    // The cover fades: what is beneath is drawn again and shows through.
    coverGroup->alpha = 0.5f;
    EXPECT_TRUE(Step());
    EXPECT_EQ(onScreen->draws, screenDraws + 1);
    EXPECT_TRUE(RenderTest::Near(UiFixture::Px(shot, 20, 20), {25, 153, 25}, 3)) << UiFixture::Px(shot, 20, 20);

    // A frame drawn whole draws what the cover hides too.
    coverGroup->alpha = 1.0f;
    EXPECT_TRUE(Step());
    const int hidden = onScreen->draws;
    Renderer::RenderFrameIfChanged(kWidth, kHeight, true);
    EXPECT_EQ(onScreen->draws, hidden + 1);
}

// A fade over a still screen: what lies beneath is kept once and the fade drawn over that copy;
// every frame equals the same frame drawn whole.
TEST_F(FrameDigestFixture, AFadeOverAStillScreenDrawsOnlyItselfOverWhatLiesBeneath) {
    GameObject* screenThing = GameObject::Create("OnScreen");
    screenThing->transform()->SetPosition({-4, 4, 0});
    screenThing->AddComponent<MeshFilter>()->SetSharedMesh(RenderTest::Square(1.0f));
    auto* onScreen = screenThing->AddComponent<CountingSquare>();
    onScreen->SetSharedMaterial(RenderTest::ColorMaterial(Color::white()));
    GameObject* fadeCanvas = MakeCanvas("Fade", 300);
    auto* fade = fadeCanvas->AddComponent<CanvasGroup>();
    MakeImage("Veil", fadeCanvas->transform(), 0, 0, kWidth, kHeight, Color(0.9f, 0.3f, 0.1f, 1.0f));
    fade->alpha = 0.0f;
    ASSERT_TRUE(Step());
    int kept = 0;
    for (int i = 1; i <= 6; ++i) {
        fade->alpha = 0.12f * static_cast<float>(i);
        const int before = onScreen->draws;
        ASSERT_TRUE(Step()) << i;
        kept += onScreen->draws == before;
        const Engine::Image part = shot;
        Renderer::RenderFrame(kWidth, kHeight);
        const Engine::Image whole = RenderTest::Gl().window.ReadPixels();
        ASSERT_EQ(part.pixels.size(), whole.pixels.size());
        size_t differ = 0;
        for (size_t p = 0; p < part.pixels.size(); ++p) differ += part.pixels[p] != whole.pixels[p];
        EXPECT_EQ(differ, 0u) << "frame " << i;
    }
    // The first two frames find the fade and keep what lies beneath; the rest draw over it.
    EXPECT_GE(kept, 4);
    // Beneath changes: drawn again as it is now.
    squareMaterial->SetColor("_Color", Color::blue());
    fade->alpha = 0.5f;
    ASSERT_TRUE(Step());
    const Engine::Image part = shot;
    Renderer::RenderFrame(kWidth, kHeight);
    EXPECT_EQ(part.pixels, RenderTest::Gl().window.ReadPixels().pixels);
}

}  // namespace
