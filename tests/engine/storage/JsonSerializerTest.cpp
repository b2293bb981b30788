/*
 * Checks the JSON reader and writer on small records, then the number formatting and parsing
 * helpers. Each record lists its fields in a Visit template, which serves both directions:
 * ToJsonString walks it to write and FromJsonString to read. Lenient reads skip what does not fit,
 * while strict reads take the same values but also report the misfit.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonSerializer.hpp"

using namespace Engine;

namespace {
// The gap before 7 shows that the underlying value is stored, not the position or the name.
enum class Mode { Off = 0, On = 1, Auto = 7 };

struct Tag {
    int id = 0;
    std::string label = "none";
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("label", label);
    }
    bool operator==(const Tag&) const = default;
};

// b comes before a on purpose: a writer that sorted its keys would fail the order test.
struct Ordered {
    int b = 1;
    std::vector<int> a;
    template <class V>
    void Visit(V& v) {
        v("b", b);
        v("a", a);
    }
};

// Has a field for each kind of value under test. A new field needs its line in Visit, or it is
// neither written nor read.
struct Everything {
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Mode mode = Mode::Off;
    Tag tag;
    std::vector<Tag> tags;
    std::vector<float> weights;
    std::vector<std::string> words;
    Color32 fill;
    Color tint;
    Vector2 offset;
    Vector3 position;
    template <class V>
    void Visit(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("name", name);
        v("mode", mode);
        v("tag", tag);
        v("tags", tags);
        v("weights", weights);
        v("words", words);
        v("fill", fill);
        v("tint", tint);
        v("offset", offset);
        v("position", position);
    }
    bool operator==(const Everything&) const = default;
};

// Hardly any field keeps its default, so a field lost on the way makes the comparison fail.
Everything Sample() {
    Everything e;
    e.flag = true;
    e.count = -12;
    // This is 2^53 + 1, which a double cannot hold; passing through one would change the last
    // digit.
    e.big = 9007199254740993LL;
    // Widened to double this is 0.10000000149..., yet the text must say 0.1.
    e.ratio = 0.1f;
    e.precise = 0.1;
    e.name = "a \"b\"\n";
    e.mode = Mode::Auto;
    e.tag = {3, "x"};
    e.tags = {{1, "one"}, {2, "two"}};
    e.weights = {0.3f, 1.0f, -2.5f};
    e.words = {"w"};
    e.fill = {255, 128, 0, 64};
    e.tint = {1.0f, 0.2f, 0.0f, 0.5f};
    e.offset = {0.7f, -1.0f};
    e.position = {1.5f, 2.0f, 1e-7f};
    return e;
}
}  // namespace

TEST(JsonSerializer, WritesFieldsInDeclarationOrderCompactly) {
    Ordered o;
    o.b = 1;
    o.a = {3, 1, 2};
    EXPECT_EQ(ToJsonString(o), R"({"b":1,"a":[3,1,2]})");
}

TEST(JsonSerializer, WritesEveryFieldTypeExactlyAndReadsItBack) {
    const std::string text = ToJsonString(Sample());
    EXPECT_EQ(text, R"({"flag":true,"count":-12,"big":9007199254740993,"ratio":0.1,"precise":0.1,"name":"a \"b\"\n",)"
                    R"("mode":7,"tag":{"id":3,"label":"x"},"tags":[{"id":1,"label":"one"},{"id":2,"label":"two"}],)"
                    R"("weights":[0.3,1.0,-2.5],"words":["w"],"fill":{"r":255,"g":128,"b":0,"a":64},)"
                    R"("tint":{"r":1.0,"g":0.2,"b":0.0,"a":0.5},"offset":{"x":0.7,"y":-1.0},)"
                    R"("position":{"x":1.5,"y":2.0,"z":1e-07}})");
    Everything back;
    ASSERT_EQ(FromJsonString(text, back).status, ParseStatus::Ok);
    EXPECT_EQ(back, Sample());
}

TEST(JsonSerializer, AbsentOrWrongFieldsKeepTheirValuesAndListsComeBackEmpty) {
    // Starts from filled values, so kept fields can be told from reset ones.
    Everything e = Sample();
    auto r = FromJsonString(R"({"count":"seven","flag":1,"ratio":2,"tag":{"label":"y"},"tags":null,)"
                            R"("weights":[1.5,"x",2],"mode":"Auto","fill":{"r":300,"g":1},"big":1.5,)"
                            R"("unknown":{"deep":[1]}})",
                            e);
    ASSERT_EQ(r.status, ParseStatus::Ok) << r.error;
    // Read strictly, the same text is damaged, and the fields that fit are read all the same.
    Everything strict = Sample();
    const std::string text = R"({"count":"seven","flag":1,"ratio":2,"tag":{"label":"y"},"tags":null,)"
                             R"("weights":[1.5,"x",2],"mode":"Auto","fill":{"r":300,"g":1},"big":1.5,)"
                             R"("unknown":{"deep":[1]}})";
    // The error has to name flag, which Visit reaches first, although count stands first in the
    // text.
    const ParseResult strictResult = FromJsonStringStrict(text, strict);
    EXPECT_EQ(strictResult.status, ParseStatus::ParseError);
    EXPECT_NE(strictResult.error.find("\"flag\""), std::string::npos) << strictResult.error;
    EXPECT_EQ(strict, e);
    // The fields not changed below keep their sample values: 1 is no bool, "seven" no number, 1.5
    // no integer and "Auto" no enum number.
    Everything expected = Sample();
    expected.ratio = 2.0f;
    expected.tag.label = "y";
    expected.tags.clear();   // null
    expected.words.clear();  // absent
    // The bad element becomes 0 and holds its place, so the elements after it do not shift.
    expected.weights = {1.5f, 0.0f, 2.0f};
    // Cutting 300 down to a byte would have given 44.
    expected.fill.g = 1;  // r out of range keeps 255
    EXPECT_EQ(e, expected);
}

TEST(JsonSerializer, ReadStrictlyAPresentFieldOfTheWrongTypeIsNamedAndAbsentOrNullFieldsAreFine) {
    struct Case {
        const char* text;
        const char* wrong;  // the field named in the error, or null when the record reads
    };
    // The error gives the path to the value, with indexes from 0: "tags[1].id" is the id of the
    // second tag. 4294967296 is 2^32, which would wrap to 0 in a 32-bit int.
    const Case cases[] = {
        {R"({"name":"n"})", nullptr},                          // an older record, fields absent
        {R"({"name":null,"tags":null,"tag":null})", nullptr},  // null is as good as absent
        {R"({"tags":"x"})", "\"tags\""},
        {R"({"tags":[{"id":1},{"id":"2"}]})", "\"tags[1].id\""},
        {R"({"tags":[{"id":1},7]})", "\"tags[1]\""},
        {R"({"tag":{"label":false}})", "\"tag.label\""},
        {R"({"count":4294967296})", "\"count\""},  // out of range
        {R"({"fill":{"r":-1}})", "\"fill.r\""},
        {R"({"words":["a",3]})", "\"words[1]\""},
        {R"({"offset":[1,2]})", "\"offset\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Everything e;
        ParseResult r = FromJsonStringStrict(c.text, e);
        EXPECT_EQ(FromJsonString(c.text, e).status, ParseStatus::Ok) << "the lenient read stays as it was";
        if (!c.wrong) {
            EXPECT_EQ(r.status, ParseStatus::Ok) << r.error;
        } else {
            EXPECT_EQ(r.status, ParseStatus::ParseError);
            // The quotes are part of the search, so "tags[1]" is not satisfied by an error about
            // tags[1].id.
            EXPECT_NE(r.error.find(c.wrong), std::string::npos) << r.error;
        }
    }
}

TEST(JsonSerializer, TellsEmptyTextFromTextThatDoesNotParse) {
    struct Case {
        const char* text;
        ParseStatus status;
    };
    // A null or a record without fields counts as Empty, not as damage. Valid JSON that is no
    // object, such as [1,2] or 3, is a ParseError.
    const Case cases[] = {
        {"", ParseStatus::Empty},
        {" \n\t", ParseStatus::Empty},
        {"null", ParseStatus::Empty},
        {"{}", ParseStatus::Empty},
        {" { } ", ParseStatus::Empty},
        {R"({"b":2})", ParseStatus::Ok},
        {"{", ParseStatus::ParseError},
        {R"({"b":2} x)", ParseStatus::ParseError},
        {"[1,2]", ParseStatus::ParseError},
        {"3", ParseStatus::ParseError},
        {"{'b':2}", ParseStatus::ParseError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Ordered o;
        // Differs from the default 1, so a reset would show as well as a stray write.
        o.b = 9;
        o.a = {1};
        ParseResult r = FromJsonString(c.text, o);
        EXPECT_EQ(r.status, c.status);
        // Empty carries no error text; only ParseError does.
        EXPECT_EQ(r.error.empty(), c.status != ParseStatus::ParseError) << r.error;
        EXPECT_EQ(o.b, c.status == ParseStatus::Ok ? 2 : 9);
    }
}

TEST(NumberFormat, FloatsUseTheShortestFormThatReadsBack) {
    // Includes the smallest and largest positive floats and 2^24, where whole numbers stop being
    // exact.
    for (float f : {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-45f, -0.0f, 3.4028235e38f, 123.456f}) {
        std::string text = FormatFloat(f);
        float back = 0;
        ASSERT_TRUE(ParseFloat(text, back)) << text;
        EXPECT_EQ(back, f) << text;
        // Nine digits identify any float; with sign, point and a four-character exponent that
        // makes 15.
        EXPECT_LE(text.size(), 15u) << text;
    }
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FloatToShortDouble(0.1f), 0.1);

    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"12", true}, Case{"-3", true}, Case{"", false}, Case{" 1", false}, Case{"1 ", false},
                          Case{"+1", false}, Case{"1.5", false}, Case{"99999999999", false}, Case{"0x10", false}}) {
        // The whole text must be a number in range, and a failed parse must leave this 77 alone.
        // "1.5" is refused, not read as 1.
        int v = 77;
        EXPECT_EQ(ParseInt(c.text, v), c.ok) << c.text;
        if (!c.ok) { EXPECT_EQ(v, 77) << c.text; }
    }
    // Both failed parses below must leave this value as it is.
    float f = 5;
    EXPECT_FALSE(ParseFloat("1,5", f));
    EXPECT_FALSE(ParseFloat("1.5x", f));
    EXPECT_EQ(f, 5.0f);
    EXPECT_TRUE(ParseFloat("1E+3", f));
    EXPECT_EQ(f, 1000.0f);
}
