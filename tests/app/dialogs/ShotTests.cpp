// A dialog drawn over a plain menu-like canvas in a headless window, saved as a PNG for review,
// and the splash covering the very first frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "ShellTestSupport.hpp"
#include "app/common/SplashScreenManager.hpp"
#include "app/common/UiTheme.hpp"
#include "app/dialogs/DialogManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;
using Tintora::Common::UiTheme;

namespace {

// The pixel checks below treat one canvas unit as one pixel of this size, so changing it moves the
// sampled points.
constexpr int kW = 360, kH = 640;

// Opens one headless window before the first test and closes it after the last, so the shot tests
// share a single render target.
class ShotEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override { window.Close(); }
    Window window;
};
// Registered during static initialisation because the framework must know its environments before
// the tests run. The framework takes ownership, so gEnv must not be deleted; the cast only
// recovers the derived type.
ShotEnvironment* gEnv = static_cast<ShotEnvironment*>(::testing::AddGlobalTestEnvironment(new ShotEnvironment));

class ShotTest : public ShellTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Screen::SetSize(kW, kH);
        Renderer::SetClearColor(Color::black());
    }
    // Plays one whole frame by hand, because the pixels have to be read after RenderFrame and
    // before EndOfFrame. Each call also moves the clock by kFrame, so running animations advance.
    // The return type is qualified because Engine and Engine::UI both have an Image.
    Engine::Image Draw() {
        clock->Advance(kFrame);
        Time::BeginFrame();
        World& w = World::Get();
        w.FrameStart();
        w.UpdatePhase();
        w.LateUpdatePhase();
        Renderer::RenderFrame(kW, kH);
        Engine::Image shot = gEnv->window.ReadPixels();
        w.EndOfFrame();
        return shot;
    }
    // Rows count downwards from the top, while layout positions grow upwards: something placed at
    // y = -50 from the centre is sampled at kH / 2 + 50.
    static const uint8_t* Px(const Engine::Image& shot, int x, int yFromTop) { return shot.Pixel(x, yFromTop); }

    // With both anchors at the same point, size is the real size and pos the offset of the centre.
    // With anchors {0, 0} and {1, 1} and a zero size, the rectangle fills its parent, which is how
    // Fill uses it.
    static RectTransform* Rect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                               Vector2 size) {
        // The cast holds because the object is created with a RectTransform as its transform.
        auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Engine::UI::Image* Fill(const char* name, Transform* parent, Color color) {
        auto* img = Rect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Engine::UI::Image>();
        img->SetColor(color);
        return img;
    }
    static Engine::UI::Image* Rounded(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color,
                                      float radius, float softness = 1.0f) {
        auto* img =
            Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<Engine::UI::Image>();
        img->SetSprite(UiTheme::RoundedSprite(radius, softness));
        // Sliced drawing stretches the middle of the sprite and leaves its corners alone, so the
        // radius stays the same at any size.
        img->SetType(Engine::UI::Image::Type::Sliced);
        img->SetColor(color);
        return img;
    }
    static Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
                       int fontSize, Color color) {
        auto* t = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(color);
        t->SetAlignment(TextAnchor::MiddleCenter);
        return t;
    }
};

TEST_F(ShotTest, ADialogOverTheMenu) {
    UiTheme theme;
    ASSERT_TRUE(theme.LoadFile(TINTORA_ASSETS_DIR "/config/ui_theme.json"));
    World::Get().BeginAwakeBatch();

    GameObject* canvas = GameObject::CreateWith<RectTransform>("Menu");
    canvas->AddComponent<Canvas>();
    Fill("Background", canvas->transform(), theme.background);
    Label("Heading", canvas->transform(), {0, 268}, {320, 56}, "Tintora", theme.titleSize + 4, theme.text);
    const Color tiles[] = {{1.0f, 0.86f, 0.80f, 1}, {0.82f, 0.92f, 1.0f, 1}, {0.86f, 0.95f, 0.84f, 1},
                           {1.0f, 0.93f, 0.76f, 1}, {0.91f, 0.86f, 1.0f, 1}, {1.0f, 0.84f, 0.90f, 1}};
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows, with i / 2 a deliberate integer division. Tile 3 gets x = 82
        // and y = 150 - 1 * 176 = -26. Tiles of 148 by 160 at these steps leave a gap of 16 both
        // ways.
        float x = (i % 2 == 0) ? -82.0f : 82.0f;
        float y = 150.0f - static_cast<float>(i / 2) * 176.0f;
        Rounded("Tile", canvas->transform(), {x, y}, {148, 160}, tiles[i], theme.buttonRadius * 0.7f);
    }

    GameObject* dialogCanvas = GameObject::CreateWith<RectTransform>("DialogCanvas");
    // Sorts above the menu canvas, which keeps its default order, so the backdrop can dim the
    // tiles.
    dialogCanvas->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* root = Rect("Dialog", dialogCanvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    auto* dialog = root->AddComponent<Tintora::Dialogs::DialogManager>();
    Color back = theme.backdrop;
    // The alpha in the theme is not used: ShowDialog drives it from 0 to 0.65.
    back.a = 0.0f;
    dialog->backImage = Fill("Back", root->transform(), back);
    const float cardW = 300, cardH = 250;
    const float soft = theme.shadowSoftness;
    // The shadow is soft / 2 larger than the card on every side and its radius grows by the same
    // amount, so the two outlines stay parallel. It is created before the card so that the card is
    // drawn over it.
    Rounded("Shadow", root->transform(), {0, -6}, {cardW + soft, cardH + soft}, theme.shadow,
            theme.cardRadius + soft / 2, soft);
    Rounded("Card", root->transform(), {0, 0}, {cardW, cardH}, theme.surface, theme.cardRadius);
    Label("Title", root->transform(), {0, 78}, {cardW - 2 * theme.spacing, 36}, "Picture saved", theme.titleSize,
          theme.text);
    Label("Body", root->transform(), {0, 22}, {cardW - 2 * theme.spacing, 56},
          "Your colours are kept. Come back any time to finish it.", theme.bodySize, theme.textMuted)
        ->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    Engine::UI::Image* ok = Rounded("Ok", root->transform(), {0, -50}, {cardW - 2 * theme.spacing, theme.buttonHeight},
                                    theme.accent, theme.buttonRadius);
    ok->gameObject()->AddComponent<Button>()->onClick.Subscribe([dialog] { dialog->OnRightButtonCLick(); });
    // A child of the button, so it moves with the button and is drawn on top of it.
    Label("OkLabel", ok->transform(), {0, 0}, {cardW, theme.buttonHeight}, "Great!", theme.buttonTextSize,
          theme.onAccent);
    Label("Later", root->transform(), {0, -100}, {cardW, 30}, "Not now", theme.bodySize, theme.accent);

    root->SetActive(false);
    World::Get().EndAwakeBatch();
    dialog->ShowDialog();
    // Longer than the quarter-second fade, so the shot shows the backdrop at its full 0.65.
    RunFor(0.4);
    Engine::Image shot = Draw();

    const std::string path = ::testing::TempDir() + "shell_dialog.png";
    {
        // The inner scope closes the stream, so the file is flushed before its path is printed.
        std::string png = Png::Encode(shot);
        ASSERT_FALSE(png.empty());
        std::ofstream out(path, std::ios::binary);
        out << png;
    }
    std::cout << "dialog screenshot: " << path << "\n";

    // The card is the surface colour in its middle; the menu around it is dimmed by the backdrop.
    const uint8_t* card = Px(shot, kW / 2, kH / 2 + 10);
    EXPECT_NEAR(card[0], 255, 3);
    EXPECT_NEAR(card[2], 255, 3);
    const uint8_t* dimmed = Px(shot, 4, 4);
    // At 0.65 a black backdrop leaves 35 percent of what lies beneath: a channel of 255 drops to
    // about 89. The limit of 140 leaves room for other theme colours.
    EXPECT_LT(dimmed[0], 140);
    // A card corner is rounded: its very corner pixel shows the backdrop, not the card.
    const uint8_t* corner = Px(shot, kW / 2 - 150 + 1, kH / 2 - 125 + 1);
    // The sample is at (31, 196), one pixel inside the card's bounding box. With square corners it
    // would read close to 255.
    EXPECT_LT(corner[0], 200);
    // The button carries the accent colour.
    const uint8_t* button = Px(shot, kW / 2 + 100, kH / 2 + 50);
    // Taken at (280, 370), level with the button's centre but 100 pixels to the right, to stay
    // clear of the label text.
    EXPECT_NEAR(button[0], static_cast<int>(theme.accent.r * 255), 4);
    EXPECT_NEAR(button[1], static_cast<int>(theme.accent.g * 255), 4);
}

TEST_F(ShotTest, TheSplashCoversTheFirstFrame) {
    World::Get().BeginAwakeBatch();
    GameObject* menu = GameObject::CreateWith<RectTransform>("Menu");
    menu->AddComponent<Canvas>();
    Fill("Background", menu->transform(), Color{0, 0, 1, 1});
    GameObject* splashCanvas = GameObject::CreateWith<RectTransform>("Splash");
    splashCanvas->AddComponent<Canvas>()->sortingOrder = 100;
    auto* group = splashCanvas->AddComponent<CanvasGroup>();
    // Starts fully transparent, so only the splash itself can make the group opaque.
    group->alpha = 0.0f;
    auto* splash = splashCanvas->AddComponent<Tintora::Common::SplashScreenManager>();
    splash->splashCanvasGroup = group;
    Fill("Picture", splashCanvas->transform(), Color{1, 0, 0, 1});
    World::Get().EndAwakeBatch();

    // No frame is run beforehand: the splash has to be opaque by the time the very first one is
    // rendered.
    Engine::Image first = Draw();
    const uint8_t* p = Px(first, kW / 2, kH / 2);
    // Pure red over a pure blue menu: if the splash were even partly transparent, red would fall
    // below 255 and blue would rise above 0.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
}

}  // namespace

namespace {

TEST(UiThemeTest, ReadsTheShippedFileAndKeepsDefaultsOnBadInput) {
    UiTheme shipped;
    ASSERT_TRUE(shipped.LoadFile(TINTORA_ASSETS_DIR "/config/ui_theme.json"));
    Color accent;
    // Ties the test to the accent in the shipped theme, so changing it there means changing it
    // here.
    ASSERT_TRUE(UiTheme::ParseColor("#FF7A59", accent));
    EXPECT_EQ(shipped.accent, accent);

    const std::string dir = ::testing::TempDir();
    struct Case {
        const char* name;
        // Null means that the file is not written at all, which gives the missing file case.
        const char* json;
        bool loads;
    };
    const Case cases[] = {
        {"missing.json", nullptr, false},
        {"broken.json", "{ \"accent\": ", false},
        {"bad_values.json", "{ \"accent\": \"orange\", \"cardRadius\": -3, \"spacing\": 12 }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + c.name;
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // before LoadFile opens it.
        if (c.json) std::ofstream(path) << c.json;
        UiTheme theme;
        const UiTheme defaults;
        // A bad value does not fail the load. In the last case the unreadable accent and the
        // negative cardRadius keep their defaults, while the valid spacing of 12 from the same
        // file is applied.
        EXPECT_EQ(theme.LoadFile(path), c.loads);
        EXPECT_EQ(theme.accent, defaults.accent);
        EXPECT_EQ(theme.cardRadius, defaults.cardRadius);
        EXPECT_EQ(theme.spacing, c.loads ? 12.0f : defaults.spacing);
    }
    // Among the rejected forms are a missing hash sign, a wrong number of digits and letters that
    // are not hexadecimal.
    for (const char* bad : {"", "FF7A59", "#FF7A5", "#GG7A59", "#FF7A59AA00"})
        EXPECT_FALSE(UiTheme::ParseColor(bad, accent)) << bad;
    ASSERT_TRUE(UiTheme::ParseColor("#00000080", accent));
    // Eight digits carry alpha in the last pair: hexadecimal 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(accent.a, 0.502f, 0.001f);
}

}  // namespace
