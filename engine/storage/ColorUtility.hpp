#pragma once
// HTML colour strings and HSV conversion.
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace Engine {

class ColorUtility {
public:
    // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" (hex digits in either case) or a colour name
    // ("red", "darkblue", "grey", ... any case). `color` is untouched when false.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // Upper-case hex without '#', e.g. "FF8000" and "FF8000FF".
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);

    // h, s and v in 0..1; alpha is ignored.
    static void RGBToHSV(Color color, float& h, float& s, float& v);
    // Alpha 1. Without hdr the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

}  // namespace Engine
