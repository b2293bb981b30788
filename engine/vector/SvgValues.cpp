/*
 * Turns the text of SVG attributes into numbers, lengths, colours, transforms and style pairs.
 * ReadNumber and ReadFlag work on a cursor: they read at pos, move it past what they took, and
 * leave it alone when they fail, so callers can chain them over one string. The list, length,
 * rgb() and transform parsers are all built on ReadNumber and differ in which separators they skip
 * and what they accept after a number. Malformed input is reported by false or nullopt.
 */
#include "engine/vector/SvgValues.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Engine::SvgValues {
namespace {
// One row of the keyword table. The name must be lower case, because ParseColor compares it with
// lower-cased input, and rgb is packed as 0xRRGGBB.
struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
// The CSS colour keywords SVG accepts, sorted for a binary search.
constexpr std::array<NamedColor, 148> kColorNames{{
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
}};

// Plain ASCII comparisons, so the result depends neither on the locale nor on whether char is
// signed.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

// Value of one hex digit in either case, or -1 for any other character; ParseColor tests for the
// negative value.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Clamps before rounding, so out-of-range components saturate instead of wrapping: 300 gives 255,
// -5 gives 0 and 127.5 rounds to 128.
uint8_t ByteFrom(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// rgb(r, g, b) / rgba(r, g, b, a): numbers 0..255 or percentages, alpha 0..1 or a percentage.
std::optional<Color32> ParseRgbFunction(std::string_view inner) {
    // Every component is brought to the 0..255 scale while it is read, so ByteFrom can treat all
    // four alike.
    double v[4] = {0, 0, 0, 1};
    int n = 0;
    size_t pos = 0;
    while (true) {
        while (pos < inner.size() && (IsSpace(inner[pos]) || inner[pos] == ',' || inner[pos] == '/')) ++pos;
        if (pos >= inner.size()) break;
        // More text after four components, whether a fifth number or junk, makes the whole colour
        // invalid.
        if (n == 4) return std::nullopt;
        double x;
        if (!ReadNumber(inner, pos, x)) return std::nullopt;
        // The percent sign is judged for each component separately and must follow its number
        // directly, since white space is skipped only at the top of the loop.
        const bool percent = pos < inner.size() && inner[pos] == '%';
        if (percent) ++pos;
        // For the first three, 50% becomes 127.5 and ends as 128. Alpha is first brought to 0..1,
        // so both 0.5 and 50% also end as 128.
        if (n < 3)
            v[n] = percent ? x * 255.0 / 100.0 : x;
        else
            v[n] = (percent ? x / 100.0 : x) * 255.0;
        ++n;
    }
    // Alpha is optional, the three colour components are not.
    if (n < 3) return std::nullopt;
    // The values are already scaled to bytes here, so opaque is 255 and not 1.
    if (n == 3) v[3] = 255.0;
    return Color32(ByteFrom(v[0]), ByteFrom(v[1]), ByteFrom(v[2]), ByteFrom(v[3]));
}

// Reads a parenthesised argument list at pos, with optional white space before the bracket, and
// leaves pos just after the closing one. Numbers need no separator when a sign splits them:
// "(10-5)" yields 10 and -5. On false, pos and args may already have changed, so the caller has to
// give up rather than retry.
bool ReadFunctionArgs(std::string_view s, size_t& pos, std::vector<double>& args) {
    args.clear();
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    if (pos >= s.size() || s[pos] != '(') return false;
    ++pos;
    while (true) {
        while (pos < s.size() && (IsSpace(s[pos]) || s[pos] == ',')) ++pos;
        // The text ended before the closing bracket.
        if (pos >= s.size()) return false;
        // Tested before reading a number, so "()" succeeds with no arguments; ParseTransform then
        // rejects it by the argument count.
        if (s[pos] == ')') {
            ++pos;
            return true;
        }
        double v;
        if (!ReadNumber(s, pos, v)) return false;
        args.push_back(v);
    }
}
}  // namespace

// Returns a view into the same characters, so it is valid only as long as the caller's text. Text
// made only of white space becomes an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

void SkipSeparators(std::string_view s, size_t& pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    // Just one comma is consumed. In "1,,2" the second comma stays at pos, and the next ReadNumber
    // fails on it.
    if (pos < s.size() && s[pos] == ',') {
        ++pos;
        while (pos < s.size() && IsSpace(s[pos])) ++pos;
    }
}

// First scans by hand to find where the number ends, then converts exactly that range. The scan
// decides the grammar, so "5." and ".5" are numbers while "." and "-" are not. Neither pos nor
// value is written before the conversion has succeeded.
bool ReadNumber(std::string_view s, size_t& pos, double& value) {
    size_t i = pos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t mantissa = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // Digits on either side of the point are enough, but there must be at least one.
    bool digits = i > mantissa;
    if (i < s.size() && s[i] == '.') {
        const size_t frac = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        digits = digits || i > frac;
    }
    if (!digits) return false;
    // An exponent only when digits follow: "1em" is the number 1 and the unit "em".
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Looks ahead with a separate index, so that a lone "e" or "e+" is left unread and i still
        // marks the end of the mantissa.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    // from_chars takes no '+'; the sign is handled here.
    size_t from = pos;
    bool negative = false;
    // The index is in range because the scan above found at least one digit at or after pos.
    if (s[from] == '+' || s[from] == '-') {
        negative = s[from] == '-';
        ++from;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(s.data() + from, s.data() + i, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        v = HUGE_VAL;  // reported by the caller's finiteness checks
    } else if (ec != std::errc() || end != s.data() + i) {
        return false;
    }
    value = negative ? -v : v;
    pos = i;
    return true;
}

// Takes exactly one character, which is what lets arc data be packed: in "0110" two calls read the
// flags 0 and 1, and a following ReadNumber reads 10.
bool ReadFlag(std::string_view s, size_t& pos, bool& value) {
    if (pos >= s.size() || (s[pos] != '0' && s[pos] != '1')) return false;
    value = s[pos] == '1';
    ++pos;
    return true;
}

// Empty or blank text is a valid list with no values, so callers that need a certain count must
// check it. A single trailing comma is accepted too. On false, values keeps the numbers read
// before the bad spot.
bool ReadNumberList(std::string_view s, std::vector<double>& values) {
    values.clear();
    size_t pos = 0;
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    while (pos < s.size()) {
        double v;
        if (!ReadNumber(s, pos, v)) return false;
        values.push_back(v);
        SkipSeparators(s, pos);
    }
    return true;
}

// Looks only at the last character that is not white space; whether a number stands before it is
// left to ParseLength.
bool IsPercentage(std::string_view s) {
    s = Trim(s);
    return !s.empty() && s.back() == '%';
}

// Reads one number and takes everything after it as the unit, so "10 20" is rejected because "20"
// is no known unit. Units are matched in any case, and white space before them is allowed.
std::optional<double> ParseLength(std::string_view s, double percentBase) {
    s = Trim(s);
    size_t pos = 0;
    double v;
    if (!ReadNumber(s, pos, v)) return std::nullopt;
    const std::string unit = LowerCopy(Trim(s.substr(pos)));
    // Factors assume 96 user units per inch: "72pt", "2.54cm" and "1in" all give 96. A percentage
    // is taken of percentBase, so "50%" with a base of 200 gives 100. The em and ex factors are
    // fixed and do not follow any font size.
    double scale = 1.0;
    if (unit.empty() || unit == "px")
        scale = 1.0;
    else if (unit == "%")
        scale = percentBase / 100.0;
    else if (unit == "pt")
        scale = 96.0 / 72.0;
    else if (unit == "pc")
        scale = 16.0;
    else if (unit == "mm")
        scale = 96.0 / 25.4;
    else if (unit == "cm")
        scale = 96.0 / 2.54;
    else if (unit == "in")
        scale = 96.0;
    else if (unit == "em")
        scale = 16.0;
    else if (unit == "ex")
        scale = 8.0;
    else
        return std::nullopt;
    return v * scale;
}

// Tries the forms in turn: hex after '#', then the rgb functions, then "transparent", and last the
// keyword table. Everything but the hex form works on a lower-cased copy, so the case of the input
// does not matter.
std::optional<Color32> ParseColor(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    if (s[0] == '#') {
        const std::string_view h = s.substr(1);
        int d[6];
        // Only as many entries as there are digits get filled. The length tests below come first
        // in their conditions, so unfilled entries are not read.
        for (size_t i = 0; i < h.size() && i < 6; ++i) d[i] = Hex(h[i]);
        // Each short digit stands for a doubled one, and multiplying by 17 does that: "#f80" gives
        // 255, 136 and 0, the same as "#ff8800".
        if (h.size() == 3 && d[0] >= 0 && d[1] >= 0 && d[2] >= 0)
            return Color32(uint8_t(d[0] * 17), uint8_t(d[1] * 17), uint8_t(d[2] * 17));
        if (h.size() == 6 && std::all_of(d, d + 6, [](int x) { return x >= 0; }))
            return Color32(uint8_t(d[0] * 16 + d[1]), uint8_t(d[2] * 16 + d[3]), uint8_t(d[4] * 16 + d[5]));
        return std::nullopt;
    }
    const std::string lower = LowerCopy(s);
    for (std::string_view fn : {"rgba(", "rgb("}) {
        if (lower.rfind(fn, 0) == 0) {
            // This check also keeps the length below from wrapping: a bare "rgb(" ends in '(' and
            // is turned away here, while "rgb()" leaves an empty inner part.
            if (lower.back() != ')') return std::nullopt;
            return ParseRgbFunction(std::string_view(lower).substr(fn.size(), lower.size() - fn.size() - 1));
        }
    }
    if (lower == "transparent") return Color32(0, 0, 0, 0);
    // The search needs the table in ascending byte order; a keyword inserted out of place could
    // make it or others impossible to find.
    auto it = std::lower_bound(kColorNames.begin(), kColorNames.end(), lower,
                               [](const NamedColor& c, const std::string& n) { return c.name < n; });
    // lower_bound returns the first name not less than the input, which need not be a match:
    // "bluish" lands on "brown".
    if (it == kColorNames.end() || it->name != lower) return std::nullopt;
    // Each cast keeps the low eight bits. Coral, 0xFF7F50, splits into 0xFF, 0x7F and 0x50.
    return Color32(uint8_t(it->rgb >> 16), uint8_t(it->rgb >> 8), uint8_t(it->rgb));
}

// Multiplies the functions together in the order they are written, so "translate(5) scale(2)"
// becomes Translate(5, 0) * Scale(2, 2). Text without any function returns the initial m. One bad
// function rejects the whole list, including the ones already read.
std::optional<Affine2D> ParseTransform(std::string_view s) {
    Affine2D m;
    size_t pos = 0;
    std::vector<double> a;
    while (true) {
        while (pos < s.size() && (IsSpace(s[pos]) || s[pos] == ',')) ++pos;
        if (pos >= s.size()) return m;
        // A name is a run of ASCII letters and is compared with its case kept, so "skewx" is not
        // accepted. An empty name falls through to the last branch.
        size_t nameEnd = pos;
        while (nameEnd < s.size() &&
               ((s[nameEnd] >= 'a' && s[nameEnd] <= 'z') || (s[nameEnd] >= 'A' && s[nameEnd] <= 'Z')))
            ++nameEnd;
        const std::string_view name = s.substr(pos, nameEnd - pos);
        pos = nameEnd;
        if (!ReadFunctionArgs(s, pos, a)) return std::nullopt;
        const size_t n = a.size();
        Affine2D t;
        if (name == "matrix" && n == 6) {
            t = {a[0], a[1], a[2], a[3], a[4], a[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            // Missing arguments get their defaults here: y is 0 for a translation but repeats x
            // for a scale, so "scale(2)" is uniform.
            t = Affine2D::Translate(a[0], n == 2 ? a[1] : 0.0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t = Affine2D::Scale(a[0], n == 2 ? a[1] : a[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            t = Affine2D::Rotate(a[0]);
            // Rotation about a point: the centre is moved to the origin, rotated there and moved
            // back.
            if (n == 3) t = Affine2D::Translate(a[1], a[2]) * t * Affine2D::Translate(-a[1], -a[2]);
        } else if (name == "skewX" && n == 1) {
            t = Affine2D::SkewX(a[0]);
        } else if (name == "skewY" && n == 1) {
            t = Affine2D::SkewY(a[0]);
        } else {
            return std::nullopt;
        }
        // The new function goes on the right; swapping the operands would reverse the order of the
        // list.
        m = m * t;
    }
}

// Splits at semicolons, then at the first colon, so a value may contain further colons. Pieces
// without a colon or without a name are dropped silently. Repeated names are all kept in source
// order, and choosing between them is up to the caller.
std::vector<std::pair<std::string, std::string>> ParseStyle(std::string_view s) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.find(';', pos);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view decl = s.substr(pos, end - pos);
        // May step one past the end of the text, which simply ends the loop.
        pos = end + 1;
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(decl.substr(0, colon));
        std::string_view value = Trim(decl.substr(colon + 1));
        // Cuts the priority mark off the value, so "red !important" gives "red"; the priority
        // itself is not recorded.
        if (const size_t bang = value.find("!important"); bang != std::string_view::npos)
            value = Trim(value.substr(0, bang));
        if (!name.empty()) out.emplace_back(LowerCopy(name), std::string(value));
    }
    return out;
}

}  // namespace Engine::SvgValues
