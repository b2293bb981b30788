/*
 * Checks XML reading and writing through small sample types, and checks the JSON path for number
 * formatting too. A type lists its members once in a Visit template, and both directions run
 * through it, so the order of calls there is also the order in the output. Sample() and kSampleXml
 * hold the same data as object and as text; changing one, or a Visit, means changing the other.
 * The reading tests start from objects with distinctive values, so a field left alone can be told
 * from one that was reset.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <locale>

#include "engine/storage/JsonSerializer.hpp"
#include "engine/storage/XmlSerializer.hpp"

using namespace Engine;

namespace Shop {
// The gap before Star makes its value (5) differ from its position in the name table (2), so
// mixing up the two would show.
enum class Shape { Circle, Square, Star = 5 };
inline constexpr std::array<EnumName<Shape>, 3> kShapeNames{{
    {Shape::Circle, "Circle"},
    {Shape::Square, "Square"},
    {Shape::Star, "Star"},
}};
// The parameter is unnamed because its type alone picks the overload.
constexpr const auto& EnumNames(Shape) { return kShapeNames; }

// Has no name table, so it is stored as its number: Plain::B becomes plain="1".
enum class Plain { A, B };

// Mixes an attribute with element text, covering an element that has both.
struct Info {
    std::string lang = "en";
    std::string body;
    template <class V>
    void Visit(V& v) {
        v.Attr("lang", lang);
        v.Text(body);
    }
    bool operator==(const Info&) const = default;
};

struct Item {
    std::string name;
    Shape shape = Shape::Circle;
    bool locked = false;
    float scale = 1.0f;
    int64_t price = 0;
    Plain plain = Plain::A;
    template <class V>
    void Visit(V& v) {
        v.Attr("name", name);
        v.Attr("shape", shape);
        v.Attr("locked", locked);
        v.Attr("scale", scale);
        v.Attr("price", price);
        v.Attr("plain", plain);
    }
    bool operator==(const Item&) const = default;
};

struct Category {
    int id = 0;
    std::string name;
    double weight = 0;
    Info info;
    std::vector<Item> items;
    std::vector<std::string> tags;
    template <class V>
    void Visit(V& v) {
        v.Attr("id", id);
        v.Attr("name", name);
        v.Attr("weight", weight);
        v.Element("info", info);
        // Elements writes one sibling per entry, with no wrapping list element: two items give two
        // <item> lines directly under the root.
        v.Elements("item", items);
        v.Elements("tag", tags);
    }
    bool operator==(const Category&) const = default;
};

Category Sample() {
    Category c;
    c.id = 1;
    c.name = "Animals & <friends>";
    c.weight = 0.1;
    c.info = {"de", "Süße Tiere"};
    // 0.1f is not exact in binary. The expected text "0.1" fails if the float is widened to double
    // and printed with double precision, as 0.10000000149.
    c.items = {{"cat", Shape::Star, true, 1.5f, -3, Plain::B}, {"dog", Shape::Circle, false, 0.1f, 12, Plain::A}};
    c.tags = {"soft", "furry"};
    return c;
}

// In the name attribute & and < are escaped while > stays literal. The comparison is byte for
// byte, including indentation and the final newline.
const char* const kSampleXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<category id=\"1\" name=\"Animals &amp; &lt;friends>\" weight=\"0.1\">\n"
    "  <info lang=\"de\">Süße Tiere</info>\n"
    "  <item name=\"cat\" shape=\"Star\" locked=\"true\" scale=\"1.5\" price=\"-3\" plain=\"1\" />\n"
    "  <item name=\"dog\" shape=\"Circle\" locked=\"false\" scale=\"0.1\" price=\"12\" plain=\"0\" />\n"
    "  <tag>soft</tag>\n"
    "  <tag>furry</tag>\n"
    "</category>\n";
}  // namespace Shop

using namespace Shop;

TEST(XmlSerializer, WritesAttributesTextAndRepeatedElementsAndReadsThemBack) {
    EXPECT_EQ(ToXmlString(Sample(), "category"), kSampleXml);
    Category back;
    ParseResult r = FromXmlString(kSampleXml, "category", back);
    ASSERT_EQ(r.status, ParseStatus::Ok) << r.error;
    EXPECT_EQ(back, Sample());
}

TEST(XmlSerializer, ReadsBooleansEnumsAndNumbersLeniently) {
    struct Case {
        const char* attrs;
        Item expected;
    };
    // Differs from Item's own defaults in all six fields, so a rejected attribute must leave the
    // old value rather than reset it.
    const Item def{"d", Shape::Square, true, 2.0f, 9, Plain::B};
    auto with = [&](auto change) {
        Item i = def;
        change(i);
        return i;
    };
    // Rows expecting def hold text that must not change the field. Names match by exact case, so
    // "star" is refused, and so is "5" although it is Star's value. "1,5" is not cut down to 1,
    // nor is "1.0" taken for an integer, while spaces around 0.25 are tolerated. An empty string
    // is a real value for name but not for a number.
    const Case cases[] = {
        {"", def},
        {R"(locked="False")", with([](Item& i) { i.locked = false; })},
        {R"(locked="0")", with([](Item& i) { i.locked = false; })},
        {R"(locked="yes")", def},
        {R"(locked="TRUE")", def},
        {R"(shape="Star")", with([](Item& i) { i.shape = Shape::Star; })},
        {R"(shape="star")", def},
        {R"(shape="5")", def},
        {R"(plain="0")", with([](Item& i) { i.plain = Plain::A; })},
        {R"(scale=" 0.25 " price="-7")", with([](Item& i) {
             i.scale = 0.25f;
             i.price = -7;
         })},
        {R"(scale="1,5" price="1.0")", def},
        {R"(scale="" price="")", def},
        {R"(name="")", with([](Item& i) { i.name.clear(); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        Item i = def;
        ParseResult r = FromXmlString(std::string("<item ") + c.attrs + " />", "item", i);
        // Checks for "not ParseError" instead of Ok because the first row has no attributes, and a
        // bare element may be reported as Empty.
        EXPECT_NE(r.status, ParseStatus::ParseError) << r.error;
        EXPECT_EQ(i, c.expected);
    }
}

TEST(XmlSerializer, MissingPartsKeepDefaultsAndListsFollowTheDocument) {
    Category c = Sample();
    ParseResult r = FromXmlString(R"(<category id="4"><item name="only" /></category>)", "category", c);
    ASSERT_TRUE(r) << r.error;
    Category expected = Sample();
    expected.id = 4;
    // New list entries start from Item's defaults, not from the entry previously at that index:
    // shape is Circle here, though the sample's first item was a Star.
    expected.items = {Item{"only"}};
    // A list without matching elements ends up empty, unlike a missing attribute or the missing
    // info element, which keep their old values.
    expected.tags.clear();
    EXPECT_EQ(c, expected);
}

TEST(XmlSerializer, TellsEmptyFromMalformedOrForeignDocuments) {
    struct Case {
        const char* text;
        ParseStatus status;
    };
    // A matching root with no attributes or content counts as Empty, the same as blank input. One
    // attribute is enough for Ok, and a different root name is a ParseError.
    const Case cases[] = {
        {"", ParseStatus::Empty},
        {"  \n", ParseStatus::Empty},
        {"<category/>", ParseStatus::Empty},
        {"<?xml version=\"1.0\"?><category></category>", ParseStatus::Empty},
        {"<category id=\"2\"/>", ParseStatus::Ok},
        {"<category id=\"2\">", ParseStatus::ParseError},
        {"<other id=\"2\"/>", ParseStatus::ParseError},
        {"just text", ParseStatus::ParseError},
        {"<category id=2/>", ParseStatus::ParseError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Category cat;
        cat.id = 9;
        ParseResult r = FromXmlString(c.text, "category", cat);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error.empty(), c.status != ParseStatus::ParseError) << r.error;
        // The 9 set beforehand must survive every result but Ok. In the unclosed <category id="2">
        // row the id is readable, yet it must not reach the object.
        EXPECT_EQ(cat.id, c.status == ParseStatus::Ok ? 2 : 9);
    }
}

namespace {
// Switches the whole process (C and C++) to a locale with a decimal comma for one test.
class CommaLocale {
public:
    // Systems spell the locale name differently, so several are tried. setlocale may accept a name
    // that std::locale then rejects by throwing; the loop then moves on to the next one.
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                try {
                    std::locale::global(std::locale(name));
                    // Confirms that the C library really uses a comma now, since a locale that
                    // loads proves nothing by itself.
                    active_ = std::localeconv()->decimal_point[0] == ',';
                } catch (const std::runtime_error&) {}
                if (active_) return;
            }
        }
        // Undoes a half-applied switch, such as setlocale succeeding for a name that std::locale
        // refused.
        Restore();
    }
    ~CommaLocale() { Restore(); }
    bool active() const { return active_; }

private:
    static void Restore() {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    bool active_ = false;
};

// Uses the visitor's plain call form, v(name, field), for the JSON checks, where XML's split into
// attributes and elements is not needed.
struct Numbers {
    float f = 0;
    double d = 0;
    template <class V>
    void Visit(V& v) {
        v("f", f);
        v("d", d);
    }
};
}  // namespace

TEST(XmlSerializer, NumbersStayInvariantUnderACommaLocale) {
    // Being a local object, it restores the "C" locale on each way out, including the early return
    // made by GTEST_SKIP and failed ASSERTs.
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no de_DE locale installed";

    Category c = Sample();
    EXPECT_EQ(ToXmlString(c, "category"), kSampleXml);
    Category back;
    ASSERT_TRUE(FromXmlString(kSampleXml, "category", back));
    EXPECT_EQ(back, c);
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    float f = 0;
    EXPECT_TRUE(ParseFloat("2.25", f));
    EXPECT_EQ(f, 2.25f);

    Numbers n{1.5f, 0.25};
    EXPECT_EQ(ToJsonString(n), R"({"f":1.5,"d":0.25})");
    Numbers m;
    ASSERT_TRUE(FromJsonString(R"({"f":2.75,"d":-0.5})", m));
    EXPECT_EQ(m.f, 2.75f);
    EXPECT_EQ(m.d, -0.5);
}
