/*
 * Checks the colour helpers both ways: HTML text to colour and back, and RGB to HSV and back.
 * Tables hold exact expectations, and round trips then catch losses the tables miss. The tests
 * share no state.
 */
#include <gtest/gtest.h>

#include "engine/storage/ColorUtility.hpp"

using namespace Engine;

TEST(ColorUtility, ParsesHtmlColoursAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        Color32 expected;
    };
    // Short forms double their digits, so #1234 gives 0x11, 0x22, 0x33 with alpha 0x44. Without
    // alpha digits the result is opaque. Names match in any case, but only as the whole text:
    // "reddish" and " red" fail.
    const Case cases[] = {
        {"#FF0000", true, {255, 0, 0, 255}},
        {"#f00", true, {255, 0, 0, 255}},
        {"#1234", true, {0x11, 0x22, 0x33, 0x44}},
        {"#abcdef", true, {0xAB, 0xCD, 0xEF, 255}},
        {"#11223380", true, {0x11, 0x22, 0x33, 0x80}},
        {"red", true, {255, 0, 0, 255}},
        {"RED", true, {255, 0, 0, 255}},
        {"DarkBlue", true, {0, 0, 0xA0, 255}},
        {"lightblue", true, {0xAD, 0xD8, 0xE6, 255}},
        {"grey", true, {128, 128, 128, 255}},
        {"gray", true, {128, 128, 128, 255}},
        {"orange", true, {255, 0xA5, 0, 255}},
        {"brown", true, {0xA5, 0x2A, 0x2A, 255}},
        {"silver", true, {0xC0, 0xC0, 0xC0, 255}},
        {"magenta", true, {255, 0, 255, 255}},
        {"aqua", true, {0, 255, 255, 255}},
        {"teal", true, {0, 128, 128, 255}},
        {"", false, {}},
        {"#", false, {}},
        {"#12", false, {}},
        {"#12345", false, {}},
        {"#1234567", false, {}},
        {"#GG0000", false, {}},
        {"FF0000", false, {}},
        {" red", false, {}},
        {"reddish", false, {}},
        {"#FF 000", false, {}},
    };
    // Four different values, so a failed parse that writes even one channel shows up.
    const Color untouched(0.25f, 0.5f, 0.75f, 0.125f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Color color = untouched;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok);
        // Compared as bytes, because fractions such as 0xAB / 255 have no exact float form.
        if (c.ok) {
            EXPECT_EQ(Color32(color), c.expected);
        } else {
            EXPECT_EQ(color, untouched);
        }
    }
}

TEST(ColorUtility, WritesUpperCaseHexWithTheCommonByteRule) {
    // 0.5 * 255 = 127.5 rounds up to 128, hence 80.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f, 0.2f)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 0.25f)), "FF800040");
    // Out-of-range channels are clamped: 2.0 gives FF and -1.0 gives 00.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.0392157f, 1.0f)), "FF000AFF");
    for (const char* hex : {"#0A1B2C3D", "#FFFFFF00", "#7F807F80"}) {
        Color c;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(hex, c));
        EXPECT_EQ("#" + ColorUtility::ToHtmlStringRGBA(c), hex);
    }
}

TEST(ColorUtility, ConvertsBetweenRgbAndHsv) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.4, 0.8) saturation is 0.6 / 0.8 = 0.75 and hue
    // is (4 - 0.2 / 0.6) / 6 = 0.6111. Greys have no hue and report 0.
    const Case cases[] = {
        {{1, 0, 0}, 0, 1, 1},        {{0, 1, 0}, 1.0f / 3, 1, 1},   {{0, 0, 1}, 2.0f / 3, 1, 1},
        {{1, 1, 0}, 1.0f / 6, 1, 1}, {{1, 0, 1}, 5.0f / 6, 1, 1},   {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {{0, 0, 0}, 0, 0, 0},        {{1, 0.5f, 0.5f}, 0, 0.5f, 1}, {{0.2f, 0.4f, 0.8f}, 0.6111111f, 0.75f, 0.8f},
    };
    for (const auto& c : cases) {
        float h, s, v;
        ColorUtility::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        Color back = ColorUtility::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, 1.0f);
    }
    // Walks an 8 x 8 x 8 grid of colours; i = 10 gives r = 2/7, g = 1/7, b = 0.
    for (int i = 0; i < 512; ++i) {
        Color c((i % 8) / 7.0f, ((i / 8) % 8) / 7.0f, (i / 64) / 7.0f);
        float h, s, v;
        ColorUtility::RGBToHSV(c, h, s, v);
        // Hue stays strictly below 1, since a full turn is red again and is reported as 0.
        ASSERT_TRUE(h >= 0 && h < 1 && s >= 0 && s <= 1 && v >= 0 && v <= 1);
        Color back = ColorUtility::HSVToRGB(h, s, v);
        ASSERT_NEAR(back.r, c.r, 1e-5f) << i;
        ASSERT_NEAR(back.g, c.g, 1e-5f) << i;
        ASSERT_NEAR(back.b, c.b, 1e-5f) << i;
    }
    EXPECT_EQ(ColorUtility::HSVToRGB(1.0f, 1, 1), Color(1, 0, 0));
    // Values above 1 pass through by default; a false last argument clamps them.
    EXPECT_EQ(ColorUtility::HSVToRGB(0, 0, 2.0f), Color(2, 2, 2));
    EXPECT_EQ(ColorUtility::HSVToRGB(0, 0, 2.0f, false), Color(1, 1, 1));
}
