// The direct state-file text must be the serializer's text, byte for byte, and read back only
// what it writes; everything else is left to the serializer.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "app/coloring/Model/FreeMode/FreeModeStateText.hpp"
#include "engine/storage/JsonSerializer.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

// Holds the hand-written state text against the JSON serializer, which serves as the reference.
// Single floats are compared first, then whole records built by random taps, undos and redos,
// which are also read back. The last test feeds Read text that differs from the written form and
// expects a refusal, which tells the caller to use the serializer and does not by itself mean that
// the text is damaged.
std::string Serialized(float v) { return DumpJson(ToJsonValue(v)); }
// AppendFloat adds to the end of the string, so starting from an empty one leaves just the
// number's text.
std::string Direct(float v) {
    std::string s;
    FreeModeStateText::AppendFloat(s, v);
    return s;
}

// Builds a record through its own operations, so position, taps and colours agree as they would
// after real use. About one step in ten is an undo, one in ten a redo and the rest are taps. The
// number of layers must be at least 1, or the layer range 0 to layers - 1 would be invalid. The
// generator is passed by reference, so successive records differ.
FreeModePreservationData RandomRecord(std::mt19937& rng, int layers, int taps) {
    std::uniform_int_distribution<int> layer(0, layers - 1), byte(0, 255), kind(0, 9);
    std::uniform_real_distribution<float> pos(-6.0f, 6.0f);
    FreeModePreservationData d(layers);
    int id;
    GradientColor c;
    Vector2 p, q;
    for (int i = 0; i < taps; ++i) {
        const int k = kind(rng);
        if (k == 0) {
            // The result is ignored on purpose of the mix: an undo may come when there is nothing
            // to take back.
            d.DoUndo(id, c, p, q);
        } else if (k == 1) {
            d.DoRedo(id, c, p);
        } else {
            const Color32 a(uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)));
            // The second position is scaled down to at most 0.006 either way, which brings very
            // small numbers into the text beside ordinary ones.
            d.MarkAsColored({a, Color32(a.g, a.b, a.r, 255)}, layer(rng), {pos(rng), pos(rng) * 1e-3f});
        }
    }
    return d;
}

}  // namespace

TEST(FreeModeStateTextTest, FloatsPrintAsTheSerializerPrintsThem) {
    // Both zeros are listed because -0.0f == 0.0f as floats while their texts may differ. Infinity
    // and NaN have no JSON number form, so the only demand is that both writers produce the same
    // text.
    const float special[] = {0.0f,
                             -0.0f,
                             1.0f,
                             -1.0f,
                             0.1f,
                             0.5f,
                             -1.25f,
                             1e-3f,
                             1e-4f,
                             1.5e-4f,
                             1e-5f,
                             123456.0f,
                             1e15f,
                             1e16f,
                             1.5e17f,
                             16777216.0f,
                             123456789.0f,
                             3.4028235e38f,
                             1.17549435e-38f,
                             1e-45f,
                             std::numeric_limits<float>::infinity(),
                             std::nanf("")};
    for (float v : special) EXPECT_EQ(Direct(v), Serialized(v)) << v;
    std::mt19937 rng(11);
    // Random bits reach any float, NaN and subnormals included, but they seldom land in the range
    // of picture coordinates. The second distribution covers that range.
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_real_distribution<float> world(-10.0f, 10.0f);
    for (int i = 0; i < 20000; ++i) {
        const float a = std::bit_cast<float>(bits(rng));
        // Texts are compared, not floats, since NaN never equals itself. The message prints the
        // bits, which identify a value even when it is NaN.
        ASSERT_EQ(Direct(a), Serialized(a)) << std::bit_cast<uint32_t>(a);
        const float b = world(rng);
        ASSERT_EQ(Direct(b), Serialized(b)) << b;
    }
}

TEST(FreeModeStateTextTest, RecordsWriteAsTheSerializerWritesThemAndReadBack) {
    std::mt19937 rng(5);
    // Sizes grow from one layer and no steps in round 0, where the lists of taps and actions are
    // empty, to 30 layers and 203 steps in round 29.
    for (int round = 0; round < 30; ++round) {
        const FreeModePreservationData d = RandomRecord(rng, 1 + round, round * 7);
        const std::string text = FreeModeStateText::Write(d);
        const std::string expected = ToJsonString(d);
        // The form with both end iterators stops at the shorter text, so a missing tail cannot
        // lead to reading past the end.
        const auto diff = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
        ASSERT_EQ(text, expected) << "first difference at " << (diff.first - text.begin()) << ": "
                                  << std::string(diff.first, text.end()).substr(0, 60);
        FreeModePreservationData back;
        ASSERT_TRUE(FreeModeStateText::Read(text, back)) << round;
        EXPECT_EQ(back.currentTapId, d.currentTapId);
        EXPECT_EQ(back.taps, d.taps);
        EXPECT_EQ(back.userActions, d.userActions);
        EXPECT_EQ(back.colors, d.colors);
    }
}

TEST(FreeModeStateTextTest, AnythingButTheWrittenFormIsLeftToTheSerializer) {
    const std::string tap =
        R"({"layerId":0,"color":{"firstColor":{"r":1,"g":2,"b":3,"a":4},"secondColor":{"r":5,"g":6,"b":7,"a":8}},"tapPos":{"x":X,"y":0.5}})";
    // Puts a number's spelling in place of the capital X. The search is case-sensitive, so the "x"
    // key before it is left alone.
    auto with = [&](const std::string& x) {
        std::string t = tap;
        t.replace(t.find('X'), 1, x);
        return R"({"currentTapId":0,"taps":[)" + t + R"(],"userActions":[],"colors":[]})";
    };
    FreeModePreservationData d;
    EXPECT_TRUE(FreeModeStateText::Read(with("-1.5e-05"), d));
    EXPECT_FLOAT_EQ(d.taps[0].tapPos.x, -1.5e-05f);
    // Common C and C++ number parsers accept several of these, such as "inf", ".5" or "+1". Read
    // therefore has to check the spelling itself and not just rely on a conversion succeeding.
    const char* odd[] = {"nan", "inf", "01", "1.", ".5", "+1", "1e", "--1", "0x1"};
    for (const char* x : odd) EXPECT_FALSE(FreeModeStateText::Read(with(x), d)) << x;
    // Some of these are good JSON with the same meaning, such as an extra space, another key
    // order, or 1.0 for an integer. They are refused because Read accepts one exact form. The
    // colour channel 256 is beyond the 0 to 255 range, and the last text breaks off inside a list.
    const std::string others[] = {
        R"({ "currentTapId":-1,"taps":[],"userActions":[],"colors":[]})",
        R"({"taps":[],"currentTapId":-1,"userActions":[],"colors":[]})",
        R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":[]} )",
        R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":[],"more":1})",
        R"({"currentTapId":-0,"taps":[],"userActions":[],"colors":[]})",
        R"({"currentTapId":1.0,"taps":[],"userActions":[],"colors":[]})",
        R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":[{"firstColor":{"r":256,"g":0,"b":0,"a":0},"secondColor":{"r":0,"g":0,"b":0,"a":0}}]})",
        R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":[)",
    };
    for (const std::string& text : others) EXPECT_FALSE(FreeModeStateText::Read(text, d)) << text;
    // The same empty record in the exact form is accepted, so the refusals above come from the
    // differences and not from the empty lists.
    EXPECT_TRUE(FreeModeStateText::Read(R"({"currentTapId":-1,"taps":[],"userActions":[],"colors":[]})", d));
}
