// What images, canvas groups and masks draw, read back from the window.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/UiRenderer.hpp"

using namespace Engine;
using namespace Engine::UI;
using namespace UiTest;
using RenderTest::Near;
using RenderTest::Rgb;

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

// A 30x30 texture: a 10-pixel red frame around a green middle.
std::shared_ptr<Texture2D> FrameTexture() {
    auto tex = std::make_shared<Texture2D>(30, 30);
    std::vector<Color32> px(900);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            px[static_cast<size_t>(y * 30 + x)] = border ? Color32(255, 0, 0) : Color32(0, 255, 0);
        }
    tex->SetPixels32(px);
    tex->SetFilterMode(FilterMode::Point);
    return tex;
}

const char* kGradientVertex = R"(#version 300 es
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
out vec2 v_TexCoord;
out vec4 v_Color;
void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
)";
const char* kGradientFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _ColorFrom;
uniform vec4 _ColorTo;
uniform float _DissolveAmount;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    if (v_TexCoord.y < _DissolveAmount) discard;
    fragColor = mix(_ColorFrom, _ColorTo, v_TexCoord.x) * texture(_MainTex, v_TexCoord) * v_Color;
}
)";

TEST_F(UiFixture, SimpleImageFillsItsRectInItsColour) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Red", canvas->transform(), 10, 20, 30, 40, Color::red());
    auto* raw = MakeRect("Raw", canvas->transform(), 100, 20, 20, 20)->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(FrameTexture());
    raw->SetUvRect({0.4f, 0.4f, 0.2f, 0.2f});  // only the green middle
    Engine::Image shot = Draw();
    EXPECT_EQ(Px(shot, 11, 21), kRed);
    EXPECT_EQ(Px(shot, 39, 59), kRed);
    EXPECT_EQ(Px(shot, 40, 30), kBlack);
    EXPECT_EQ(Px(shot, 25, 60), kBlack);
    EXPECT_EQ(Px(shot, 101, 21), kGreen);
    EXPECT_EQ(Px(shot, 118, 38), kGreen);

    // A square sprite in a wide rect keeps its aspect, placed about the rect's pivot.
    auto* icon = MakeImage("Icon", canvas->transform(), 40, 70, 100, 40, Color::white());
    icon->rectTransform()->SetPivot({0.5f, 0.5f});  // the rect moves to (-10, 50)..(90, 90)
    icon->SetSprite(Sprite::Create(FrameTexture(), {0, 0, 30, 30}));
    icon->SetPreserveAspect(true);
    shot = Draw();
    EXPECT_EQ(Px(shot, 21, 71), kRed);  // the 40x40 square from x 20 to 60
    EXPECT_EQ(Px(shot, 40, 70), kGreen);
    EXPECT_EQ(Px(shot, 18, 70), kBlack);
    EXPECT_EQ(Px(shot, 62, 70), kBlack);
}

TEST_F(UiFixture, SlicedImageKeepsItsBorderAndStretchesTheMiddle) {
    GameObject* canvas = MakeCanvas();
    auto* img = MakeImage("Panel", canvas->transform(), 20, 20, 100, 60, Color::white());
    img->SetSprite(Sprite::Create(FrameTexture(), {0, 0, 30, 30}, {0.5f, 0.5f}, 100.0f, {10, 10, 10, 10}));
    img->SetType(UI::Image::Type::Sliced);
    Engine::Image shot = Draw();
    EXPECT_EQ(Px(shot, 25, 50), kRed);    // left border, 10 wide
    EXPECT_EQ(Px(shot, 31, 50), kGreen);  // middle starts right after it
    EXPECT_EQ(Px(shot, 108, 50), kGreen);
    EXPECT_EQ(Px(shot, 112, 50), kRed);  // right border
    EXPECT_EQ(Px(shot, 70, 24), kRed);   // bottom border
    EXPECT_EQ(Px(shot, 70, 76), kRed);   // top border
    EXPECT_EQ(Px(shot, 70, 50), kGreen);

    // Without its middle, the frame shows the background through.
    img->SetFillCenter(false);
    shot = Draw();
    EXPECT_EQ(Px(shot, 70, 50), kBlack);
    EXPECT_EQ(Px(shot, 25, 50), kRed);
}

TEST_F(UiFixture, FilledImagesDrawTheirFillAmount) {
    GameObject* canvas = MakeCanvas();
    auto* bar = MakeImage("Bar", canvas->transform(), 0, 0, 100, 20, Color::white());
    bar->SetType(UI::Image::Type::Filled);
    bar->SetFillMethod(UI::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    auto* dial = MakeImage("Dial", canvas->transform(), 20, 30, 80, 80, Color::white());
    dial->SetType(UI::Image::Type::Filled);
    dial->SetFillMethod(UI::Image::FillMethod::Radial360);
    dial->SetFillOrigin(2);  // top
    dial->SetFillAmount(0.25f);
    Engine::Image shot = Draw();
    EXPECT_EQ(Px(shot, 25, 10), kWhite);
    EXPECT_EQ(Px(shot, 75, 10), kBlack);
    // A quarter clockwise from the top: the top-right quadrant.
    EXPECT_EQ(Px(shot, 80, 90), kWhite);
    EXPECT_EQ(Px(shot, 40, 90), kBlack);
    EXPECT_EQ(Px(shot, 80, 50), kBlack);

    bar->SetFillOrigin(1);  // from the right
    dial->SetFillAmount(0.75f);
    shot = Draw();
    EXPECT_EQ(Px(shot, 25, 10), kBlack);
    EXPECT_EQ(Px(shot, 75, 10), kWhite);
    EXPECT_EQ(Px(shot, 80, 50), kWhite);
    EXPECT_EQ(Px(shot, 40, 50), kWhite);
    EXPECT_EQ(Px(shot, 40, 90), kBlack);  // the last quarter is still empty
    dial->SetFillClockwise(false);
    shot = Draw();
    EXPECT_EQ(Px(shot, 40, 90), kWhite);
    EXPECT_EQ(Px(shot, 80, 90), kBlack);
}

TEST_F(UiFixture, CanvasGroupAlphasMultiplyUnlessAGroupIgnoresItsParents) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), 0, 0, 160, 120);
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* a = MakeImage("A", panel, 0, 0, 50, 50, Color::white());
    auto* b = MakeImage("B", panel, 60, 0, 50, 50, Color::white());
    auto* inner = b->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    inner->interactable = false;
    (void)a;
    Engine::Image shot = Draw();
    EXPECT_TRUE(Near(Px(shot, 25, 25), {128, 128, 128})) << Px(shot, 25, 25);
    EXPECT_TRUE(Near(Px(shot, 85, 25), {64, 64, 64})) << Px(shot, 85, 25);
    EXPECT_FALSE(CanvasGroup::IsInteractable(b->transform()));
    EXPECT_TRUE(CanvasGroup::IsInteractable(a->transform()));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(b->transform()));

    inner->ignoreParentGroups = true;
    outer->alpha = 0.0f;  // hides everything below it but the group that ignores it
    shot = Draw();
    EXPECT_EQ(Px(shot, 25, 25), kBlack);
    EXPECT_TRUE(Near(Px(shot, 85, 25), {128, 128, 128})) << Px(shot, 85, 25);
}

TEST_F(UiFixture, MaskClipsItsChildrenDrawnWithTheirOwnMaterial) {
    auto shader = Shader::Create("Test/Gradient", kGradientVertex, kGradientFragment);
    ASSERT_TRUE(shader);
    auto material = std::make_shared<Material>(shader);
    material->SetColor("_ColorFrom", Color::red());
    material->SetColor("_ColorTo", Color::blue());

    GameObject* canvas = MakeCanvas();
    auto* maskImage = MakeImage("Mask", canvas->transform(), 0, 0, 80, 120, Color::white());
    maskImage->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    auto* swatch = MakeImage("Swatch", maskImage->transform(), 0, 40, 160, 40, Color::white());
    swatch->SetMaterial(material);
    auto* viewport = MakeRect("Viewport", canvas->transform(), 100, 0, 60, 30);
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", viewport, -50, 0, 200, 100, Color::green());

    Engine::Image shot = Draw();
    const Rgb left = Px(shot, 2, 60), mid = Px(shot, 78, 60);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    // Half way along the gradient, just inside the mask's edge.
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_NEAR(mid.b, 128, 6);
    EXPECT_EQ(Px(shot, 82, 60), kBlack);  // clipped
    EXPECT_EQ(Px(shot, 40, 20), kBlack);  // the mask's own graphic is hidden
    EXPECT_EQ(Px(shot, 101, 1), kGreen);
    EXPECT_EQ(Px(shot, 158, 28), kGreen);
    EXPECT_EQ(Px(shot, 98, 10), kBlack);
    EXPECT_EQ(Px(shot, 120, 32), kBlack);
    // What a raycast asks: is a point of a graphic cut away by a mask above it?
    EXPECT_TRUE(UiRenderer::IsClippedAt(swatch->transform(), {120, 60}));
    EXPECT_FALSE(UiRenderer::IsClippedAt(swatch->transform(), {40, 60}));
    EXPECT_FALSE(UiRenderer::IsClippedAt(maskImage->transform(), {120, 60}));

    // The shader's own parameters still act inside the mask.
    material->SetFloat("_DissolveAmount", 0.5f);
    shot = Draw();
    EXPECT_EQ(Px(shot, 2, 45), kBlack);
    EXPECT_GT(Px(shot, 2, 75).r, 240);
}

TEST_F(UiFixture, GraphicsOutsideTheirMaskOrTheScreenCostNoDrawAndComeBackInView) {
    // Every other image with a material of its own, so each image is a batch of its own.
    auto other = std::make_shared<Material>(*Graphic::defaultMaterial());
    GameObject* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("Viewport", canvas->transform(), 0, 0, 40, 20);
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", viewport, 0, 0, 80, 20);
    for (int i = 0; i < 8; ++i) {
        auto* image = MakeImage("I", content, float(i) * 10, 0, 8, 8, i == 7 ? Color::blue() : Color::red());
        if (i % 2) image->SetMaterial(other);
    }
    MakeImage("OffScreen", canvas->transform(), -30, 40, 20, 20, Color::green());
    MakeImage("HalfOn", canvas->transform(), 150, 40, 20, 20, Color::green());
    auto* scaledAway = MakeImage("ScaledAway", canvas->transform(), 60, 60, 20, 20, Color::blue());
    scaledAway->SetMaterial(other);
    scaledAway->transform()->SetLocalScale({0, 0, 0});

    Engine::Image shot = Draw();
    // Five images in the mask (the fifth touches its edge) and the half shown one; nothing for
    // the one off the screen or the one scaled to nothing.
    EXPECT_EQ(UiRenderer::lastDrawCalls(), 6);
    EXPECT_EQ(Px(shot, 34, 4), kRed);
    EXPECT_EQ(Px(shot, 44, 4), kBlack);
    EXPECT_EQ(Px(shot, 155, 50), kGreen);

    // Scrolled: the last ones come into the mask and are drawn, the first ones leave it.
    content->SetAnchoredPosition({-40, 0});
    shot = Draw();
    EXPECT_EQ(UiRenderer::lastDrawCalls(), 5);
    EXPECT_EQ(Px(shot, 34, 4), (Rgb{0, 0, 255}));
    EXPECT_EQ(Px(shot, 4, 4), kRed);
}

TEST_F(UiFixture, HigherSortingOrderDrawsOnTopAndNestedCanvasesMayOverride) {
    GameObject* top = MakeCanvas("Top", 5);
    MakeImage("Red", top->transform(), 0, 0, 80, 120, Color::red());
    GameObject* nested = GameObject::CreateWith<RectTransform>("Nested", top->transform());
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    auto* nestedRt = static_cast<RectTransform*>(nested->transform());
    nestedRt->SetAnchors({0, 0}, {1, 1});
    nestedRt->SetSizeDelta({0, 0});
    MakeImage("Yellow", nested->transform(), 100, 0, 20, 20, Color(1, 1, 0));
    GameObject* bottom = MakeCanvas("Bottom", 0);
    MakeImage("Green", bottom->transform(), 0, 0, 160, 120, Color::green());

    Engine::Image shot = Draw();
    EXPECT_EQ(Px(shot, 40, 60), kRed);
    EXPECT_EQ(Px(shot, 110, 10), (Rgb{255, 255, 0}));  // with its parent, above the green
    EXPECT_EQ(Px(shot, 140, 60), kGreen);

    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = -1;
    shot = Draw();
    EXPECT_EQ(Px(shot, 110, 10), kGreen);  // now below the bottom canvas
    EXPECT_EQ(Px(shot, 40, 60), kRed);
    EXPECT_EQ(UiRenderer::CanvasesInDrawOrder(),
              (std::vector<Canvas*>{nestedCanvas, bottom->GetComponent<Canvas>(), top->GetComponent<Canvas>()}));
}

TEST_F(UiFixture, MissingSpriteFileLogsOnceAndDrawsNothing) {
    LogCapture log;
    GameObject* canvas = MakeCanvas();
    auto* img = MakeImage("Icon", canvas->transform(), 0, 0, 50, 50, Color::white());
    EXPECT_FALSE(img->SetSpriteFile("/nonexistent/icons/missing_icon.png"));
    for (int i = 0; i < 3; ++i) {
        const Engine::Image shot = Draw();
        EXPECT_EQ(Px(shot, 25, 25), kBlack);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing_icon.png"));
    // A sprite that loads brings it back.
    img->SetSprite(Sprite::Create(FrameTexture(), {0, 0, 30, 30}));
    EXPECT_EQ(Px(Draw(), 25, 25), kGreen);
}

}  // namespace
