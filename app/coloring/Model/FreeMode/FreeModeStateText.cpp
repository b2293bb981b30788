/*
 * Prints and reads the free-mode record by hand in one fixed JSON layout: set key order, no
 * spaces. Write sizes a buffer from per-item upper bounds and Writer fills it through a raw
 * pointer; Cursor walks the same literals in the same order. A false from Read means that the text
 * departs from this layout, not that it is bad JSON. A change to a key or field must therefore be
 * made in Writer, Write and Cursor together, with the size bounds checked again.
 */
#include "app/coloring/Model/FreeMode/FreeModeStateText.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/storage/NumberFormat.hpp"

namespace Tintora::Coloring {

namespace {

// Writes into a buffer sized for the worst case up front: the text of a long session runs to
// megabytes, and appending bit by bit to a string costs more than the printing itself.
struct Writer {
    // Next free byte. Nothing here checks for the end of the buffer, so whoever creates a Writer
    // must supply enough room for all it will print.
    char* p;

    // N counts the literal's terminating null, which is not copied.
    template <size_t N>
    void Lit(const char (&text)[N]) {
        std::memcpy(p, text, N - 1);
        p += N - 1;
    }
    void Char(char c) { *p++ = c; }
    // The longest 64-bit value, with its sign, takes 20 characters, so 24 always suffice.
    void Int(int64_t v) { p = std::to_chars(p, p + 24, v).ptr; }
    void Byte(uint8_t v) {
        // Prints without leading zeros but keeps inner ones: 7 gives one digit, and 205 gives 2,
        // then 20 % 10 = 0, then 5.
        if (v >= 100) *p++ = static_cast<char>('0' + v / 100);
        if (v >= 10) *p++ = static_cast<char>('0' + v / 10 % 10);
        *p++ = static_cast<char>('0' + v % 10);
    }
    void Float(float v) {
        // JSON has no notation for NaN or infinity. Cursor::Float finds no number in null, so Read
        // refuses such a text and leaves it to the caller's other parser.
        if (!std::isfinite(v)) {
            Lit("null");
            return;
        }
        // This printer returns the new end and writes no terminator. It sits in the library's
        // internal namespace, so a library update may change it.
        p = nlohmann::detail::to_chars(p, p + kMaxFloat, Engine::FloatToShortDouble(v));
    }
    void Color(Engine::Color32 c) {
        Lit(R"({"r":)");
        Byte(c.r);
        Lit(R"(,"g":)");
        Byte(c.g);
        Lit(R"(,"b":)");
        Byte(c.b);
        Lit(R"(,"a":)");
        Byte(c.a);
        Char('}');
    }
    void Gradient(const GradientColor& g) {
        Lit(R"({"firstColor":)");
        Color(g.firstColor);
        Lit(R"(,"secondColor":)");
        Color(g.secondColor);
        Char('}');
    }
    void Tap(const FreeModeTap& t) {
        Lit(R"({"layerId":)");
        Int(t.layerId);
        Lit(R"(,"color":)");
        Gradient(t.color);
        Lit(R"(,"tapPos":{"x":)");
        Float(t.tapPos.x);
        Lit(R"(,"y":)");
        Float(t.tapPos.y);
        Lit("}}");
    }

    // Upper bounds in characters, keys and punctuation included. The longest colour, with four
    // values of 255, takes 33 of its 40, and a gradient's own keys take 30 of 32. That makes a
    // gradient 112, a tap 48 + 24 + 112 + 64 = 248 and an action 48 + 24 + 248 = 320. A longer key
    // or a new field must raise them, or Writer runs past the buffer.
    static constexpr size_t kMaxFloat = 32;
    static constexpr size_t kMaxColor = 40;
    static constexpr size_t kMaxGradient = 32 + 2 * kMaxColor;
    static constexpr size_t kMaxTap = 48 + 24 + kMaxGradient + 2 * kMaxFloat;
    static constexpr size_t kMaxAction = 48 + 24 + kMaxTap;
};

// Reads the canonical text front to back; any surprise ends it.
struct Cursor {
    std::string_view s;
    // Next unread character. Lit, Int and Float leave it in place when they fail, while the
    // composite readers may stop partway through an item.
    size_t i = 0;

    bool Lit(std::string_view lit) {
        // A remainder shorter than the literal compares unequal, so a cut-off text fails here. The
        // index moves by matched lengths alone and so never passes the end, where compare would
        // throw.
        if (s.compare(i, lit.size(), lit) != 0) return false;
        i += lit.size();
        return true;
    }
    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    // An integer as the serializer writes one (no fraction, no exponent) within [lo, hi].
    // Length of a JSON number at the cursor (0 when there is none); `integral` when it has
    // neither fraction nor exponent.
    size_t ScanNumber(bool& integral) const {
        auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
        size_t k = i;
        if (k < s.size() && s[k] == '-') ++k;
        if (!digit(k)) return 0;
        // A leading zero stands alone: for 012 the scan ends after the 0, and the literal expected
        // next then fails on the 1.
        if (s[k] == '0')
            ++k;
        else
            while (digit(k)) ++k;
        integral = true;
        if (k < s.size() && s[k] == '.') {
            if (!digit(++k)) return 0;
            while (digit(k)) ++k;
            integral = false;
        }
        if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
            ++k;
            if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
            if (!digit(k)) return 0;
            while (digit(k)) ++k;
            integral = false;
        }
        // For -12.5e3 this is 7, with integral false.
        return k - i;
    }
    bool Int(int64_t& v, int64_t lo, int64_t hi) {
        bool integral = false;
        const size_t n = ScanNumber(integral);
        // Writer never prints an integer as -0, so that spelling counts as foreign to the layout.
        if (n == 0 || !integral || (s[i] == '-' && n == 2 && s[i + 1] == '0')) return false;
        // from_chars accepts more than JSON does, such as 007, so it is given just the stretch
        // ScanNumber approved and must use all of it. A value too large for 64 bits comes back as
        // an error.
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + n, v);
        if (ec != std::errc() || p != s.data() + i + n || v < lo || v > hi) return false;
        i += n;
        return true;
    }
    bool IntField(int& v) {
        // Read wide and range-checked first, so the cast below cannot change the value and v is
        // untouched on failure.
        int64_t x;
        if (!Int(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return false;
        v = static_cast<int>(x);
        return true;
    }
    bool Byte(uint8_t& v) {
        int64_t x;
        if (!Int(x, 0, 255)) return false;
        v = static_cast<uint8_t>(x);
        return true;
    }
    // As the serializer reads a float: the number as a double, then narrowed.
    bool Float(float& v) {
        bool integral = false;
        const size_t n = ScanNumber(integral);
        if (n == 0) return false;
        double d;
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + n, d);
        // A number outside the range of a double, such as 1e999, is refused here.
        if (ec != std::errc() || p != s.data() + i + n) return false;
        v = static_cast<float>(d);
        i += n;
        return true;
    }
    bool Color(Engine::Color32& c) {
        return Lit(R"({"r":)") && Byte(c.r) && Lit(R"(,"g":)") && Byte(c.g) && Lit(R"(,"b":)") && Byte(c.b) &&
               Lit(R"(,"a":)") && Byte(c.a) && Lit("}");
    }
    bool Gradient(GradientColor& g) {
        return Lit(R"({"firstColor":)") && Color(g.firstColor) && Lit(R"(,"secondColor":)") && Color(g.secondColor) &&
               Lit("}");
    }
    bool Tap(FreeModeTap& t) {
        return Lit(R"({"layerId":)") && IntField(t.layerId) && Lit(R"(,"color":)") && Gradient(t.color) &&
               Lit(R"(,"tapPos":{"x":)") && Float(t.tapPos.x) && Lit(R"(,"y":)") && Float(t.tapPos.y) && Lit("}}");
    }
    bool Action(UserAction& a) {
        if (!(Lit(R"({"layerId":)") && IntField(a.layerId) && Lit(R"(,"tap":)") && Tap(a.tap) &&
              Lit(R"(,"isReverse":)")))
            return false;
        // The literals true and false are tried in turn, which works because a failed Lit does not
        // advance.
        if (Lit("true"))
            a.isReverse = true;
        else if (Lit("false"))
            a.isReverse = false;
        else
            return false;
        return Lit("}");
    }
    template <class T, class F>
    bool List(std::vector<T>& items, F&& one) {
        if (!Lit("[")) return false;
        items.clear();
        if (Lit("]")) return true;
        do {
            // The item is added before it is read, so a failure leaves a partly filled last
            // element. The reference lasts until the next emplace_back, which may move the
            // storage.
            T& item = items.emplace_back();
            if (!one(item)) return false;
        } while (Lit(","));
        return Lit("]");
    }
};

}  // namespace

void FreeModeStateText::AppendFloat(std::string& out, float value) {
    // Exactly the room one Float may take; the text runs from buf to w.p and has no terminator.
    char buf[Writer::kMaxFloat];
    Writer w{buf};
    w.Float(value);
    out.append(buf, w.p);
}

std::string FreeModeStateText::Write(const FreeModePreservationData& data) {
    std::string out;
    // The + 1 is the comma between items, and 128 covers the outer keys and the index, 67
    // characters at most. With 2 taps, 2 actions and 10 colours that is 128 + 498 + 642 + 1130 =
    // 2398. From here until the final resize the string must not grow, because Writer points into
    // it.
    out.resize(128 + data.taps.size() * (Writer::kMaxTap + 1) + data.userActions.size() * (Writer::kMaxAction + 1) +
               data.colors.size() * (Writer::kMaxGradient + 1));
    Writer w{out.data()};
    w.Lit(R"({"currentTapId":)");
    w.Int(data.currentTapId);
    w.Lit(R"(,"taps":[)");
    for (size_t i = 0; i < data.taps.size(); ++i) {
        if (i) w.Char(',');
        w.Tap(data.taps[i]);
    }
    w.Lit(R"(],"userActions":[)");
    for (size_t i = 0; i < data.userActions.size(); ++i) {
        const UserAction& a = data.userActions[i];
        if (i) w.Char(',');
        w.Lit(R"({"layerId":)");
        w.Int(a.layerId);
        w.Lit(R"(,"tap":)");
        w.Tap(a.tap);
        if (a.isReverse)
            w.Lit(R"(,"isReverse":true})");
        else
            w.Lit(R"(,"isReverse":false})");
    }
    w.Lit(R"(],"colors":[)");
    for (size_t i = 0; i < data.colors.size(); ++i) {
        if (i) w.Char(',');
        w.Gradient(data.colors[i]);
    }
    w.Lit("]}");
    // Cuts the string to what was printed; the unused rest of the estimate would otherwise follow
    // the JSON as null characters.
    out.resize(static_cast<size_t>(w.p - out.data()));
    return out;
}

bool FreeModeStateText::Read(std::string_view text, FreeModePreservationData& data) {
    Cursor c{text};
    // The chain stops at the first mismatch, with earlier fields already stored in data. The
    // closing size test refuses text after the record, even a line break. Indices are not checked
    // here; Validate does that.
    return c.Lit(R"({"currentTapId":)") && c.IntField(data.currentTapId) && c.Lit(R"(,"taps":)") &&
           c.List(data.taps, [&](FreeModeTap& t) { return c.Tap(t); }) && c.Lit(R"(,"userActions":)") &&
           c.List(data.userActions, [&](UserAction& a) { return c.Action(a); }) && c.Lit(R"(,"colors":)") &&
           c.List(data.colors, [&](GradientColor& g) { return c.Gradient(g); }) && c.Lit("}") && c.i == text.size();
}

}  // namespace Tintora::Coloring
