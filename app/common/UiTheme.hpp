#pragma once
// The app's one visual language: colours and sizes every screen takes from
// assets/config/ui_theme.json, and the rounded shapes cards and buttons are drawn with.
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

namespace Tintora::Common {

class UiTheme {
public:
    Engine::Color background{1.0f, 0.969f, 0.937f, 1.0f};
    Engine::Color surface = Engine::Color::white();
    Engine::Color accent{1.0f, 0.478f, 0.349f, 1.0f};
    Engine::Color onAccent = Engine::Color::white();
    Engine::Color text{0.184f, 0.165f, 0.212f, 1.0f};
    Engine::Color textMuted{0.49f, 0.459f, 0.522f, 1.0f};
    Engine::Color backdrop{0.184f, 0.165f, 0.212f, 1.0f};
    Engine::Color shadow{0.118f, 0.102f, 0.141f, 0.314f};
    float cardRadius = 28;
    float buttonRadius = 26;
    float shadowSoftness = 14;
    float spacing = 20;
    float buttonHeight = 52;
    int titleSize = 26;
    int bodySize = 18;
    int buttonTextSize = 20;

    // Read once from "ui_theme.json"; a missing or broken file keeps the values above.
    static const UiTheme& Get();
    // From a given file; false (values left as they were) when it cannot be read.
    bool LoadFile(const std::string& path);

    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseColor(const std::string& hex, Engine::Color& out);

    // A white rounded rectangle to draw sliced: corners of `radius` pixels, edges that fade
    // out over `softness` pixels (1 for a crisp anti-aliased edge, more for a soft shadow).
    static std::shared_ptr<Engine::Sprite> RoundedSprite(float radius, float softness = 1.0f);
    // White outside a rounded rectangle, clear inside, to draw sliced: laid over a square
    // preview it rounds the preview's corners into its card.
    static std::shared_ptr<Engine::Sprite> CornerFrameSprite(float radius);
    // A white glint for a light sweep: a soft band along the square's rising diagonal (bottom
    // left to top right) about `bandWidth` of the side wide, with a thin fainter band trailing
    // on its top-left side; clear elsewhere.
    static std::shared_ptr<Engine::Sprite> ShineSprite(float bandWidth = 0.11f);
    // White, clear at the top and opaque at the bottom: tinted like the background it lets a
    // list fade out into the edge it stops at.
    static std::shared_ptr<Engine::Sprite> FadeSprite();
};

}  // namespace Tintora::Common
