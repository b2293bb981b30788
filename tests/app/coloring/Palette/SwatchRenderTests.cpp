// The swatch shader draws a button's gradient from "_ColorFrom" to "_ColorTo", and a mask still
// cuts it.
#include "UiTestSupport.hpp"
#include "app/coloring/Palette/FreeModePaletteButton.hpp"
#include "app/coloring/Palette/PaletteSwatchShader.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectMask2D.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using UiImage = Engine::UI::Image;

namespace {

class SwatchRender : public UiTest::UiFixture {};

TEST_F(SwatchRender, TheGradientRunsFromFirstToSecondColourInsideAMask) {
    RenderTest::Gl();  // a context, so the shader links at once
    ASSERT_NE(PaletteSwatchShader::Get(), nullptr);
    GameObject* canvas = MakeCanvas();
    UI::RectTransform* mask = MakeRect("Mask", canvas->transform(), 20, 20, 80, 80);
    mask->gameObject()->AddComponent<UI::RectMask2D>();
    UiImage* swatch = MakeImage("ColorImage", mask, 0, 0, 100, 80, Color::white());
    swatch->gameObject()->AddComponent<UI::Button>();
    auto* button = swatch->gameObject()->AddComponent<FreeModePaletteButton>();
    button->colorImage = swatch;
    button->templateMaterial = PaletteSwatchShader::CreateMaterial();
    button->SetNewColor({{255, 0, 0, 255}, {0, 0, 255, 255}});
    ASSERT_NE(swatch->material(), nullptr);
    EXPECT_NE(swatch->material(), button->templateMaterial);  // its own copy
    EXPECT_EQ(swatch->material()->GetColor("_ColorFrom"), Color(1, 0, 0, 1));
    EXPECT_EQ(swatch->material()->GetColor("_ColorTo"), Color(0, 0, 1, 1));

    const Image shot = Draw();
    const RenderTest::Rgb low = Px(shot, 22, 22), high = Px(shot, 97, 97), mid = Px(shot, 60, 60);
    EXPECT_GT(low.r, 200);
    EXPECT_LT(low.b, 60);
    EXPECT_GT(high.b, 150);
    EXPECT_LT(high.r, 110);
    EXPECT_GT(mid.r, 40);
    EXPECT_GT(mid.b, 40);
    // Past the mask's right edge nothing of it is drawn.
    const RenderTest::Rgb outside = Px(shot, 110, 60);
    EXPECT_LT(outside.r + outside.g + outside.b, 30);
}

}  // namespace
