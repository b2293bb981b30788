/*
 * Converts colours between HTML text, 8-bit channels and hue, saturation and value. Parsing splits
 * on the first character: text without '#' is looked up in the name table, while hex text is
 * decoded by its digit count, and both assign the colour only once it is complete. The formatters
 * go through Color32 and share one hex routine. The two HSV functions work in opposite directions,
 * both measuring hue in sixths of the circle.
 */
#include "engine/storage/ColorUtility.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {
struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// The array size must match the number of rows: a spare slot would hold a null name, which the
// lookup would turn into a string_view.
constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string Hex(std::initializer_list<uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const auto& named : kNames)
            if (EqualsIgnoreCase(text, named.name)) {
                // Each cast keeps the low byte, so orange, 0xFFA500, gives 0xFF, then 0xA5 from
                // 0xFFA5, then 0x00.
                color = Color32(uint8_t(named.rgb >> 16), uint8_t(named.rgb >> 8), uint8_t(named.rgb), 255);
                return true;
            }
        return false;
    }
    std::string_view hex = text.substr(1);
    // Alpha starts at 255, so the forms with three or six digits come out opaque.
    uint8_t channel[4] = {0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t i = 0; i < hex.size(); ++i) {
            int d = HexDigit(hex[i]);
            if (d < 0) return false;
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes
            // 255.
            channel[i] = static_cast<uint8_t>(d * 17);
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            channel[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
    } else {
        return false;
    }
    color = Color32(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    Color32 c(color);
    return Hex({c.r, c.g, c.b});
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    Color32 c(color);
    return Hex({c.r, c.g, c.b, c.a});
}

void ColorUtility::RGBToHSV(Color color, float& h, float& s, float& v) {
    const float maxc = std::max({color.r, color.g, color.b});
    const float minc = std::min({color.r, color.g, color.b});
    const float delta = maxc - minc;
    v = maxc;
    // Black has no hue or saturation; returning here also keeps the division below away from zero.
    if (maxc <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxc;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue in sixths of the circle, measured from the dominant channel.
    float sixths;
    // Ties go to red first, then green. Dividing by delta is safe because greys have already
    // returned.
    if (color.r >= color.g && color.r >= color.b)
        sixths = (color.g - color.b) / delta;
    else if (color.g >= color.b)
        sixths = 2.0f + (color.b - color.r) / delta;
    else
        sixths = 4.0f + (color.r - color.g) / delta;
    h = sixths / 6.0f;
    // Red with more blue than green gives a negative hue: (1, 0, 0.5) yields -0.5 sixths, about
    // -0.083, which wraps to about 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color ColorUtility::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out(v, v, v, 1.0f);
    if (s > 0.0f) {
        // Only the fractional part of the hue counts, so 1.25 and -0.75 both act as 0.25: sixths
        // is 1.5, sector 1 and f 0.5.
        float sixths = (h - std::floor(h)) * 6.0f;
        int sector = static_cast<int>(std::floor(sixths));
        float f = sixths - static_cast<float>(sector);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // For a tiny negative hue the subtraction can round up to 1, making the sector 6; the
        // remainder brings it back to red.
        switch (sector % 6) {
            case 0: out = {v, t, p, 1.0f}; break;
            case 1: out = {q, v, p, 1.0f}; break;
            case 2: out = {p, v, t, 1.0f}; break;
            case 3: out = {p, q, v, 1.0f}; break;
            case 4: out = {t, p, v, 1.0f}; break;
            default: out = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        out.r = Mathf::Clamp01(out.r);
        out.g = Mathf::Clamp01(out.g);
        out.b = Mathf::Clamp01(out.b);
    }
    return out;
}

}  // namespace Engine
