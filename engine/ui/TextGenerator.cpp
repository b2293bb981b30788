/*
 * Turns a UTF-8 string into positioned lines in two passes. Tokenize cuts the text into byte
 * ranges for words, spaces and newlines without touching the font; Generate measures those ranges,
 * breaks lines and gives each run an x. Tokens hold offsets, not characters, so Generate must get
 * the same text they were cut from. Nothing is kept between calls: results go into the caller's
 * vectors.
 */
#include "engine/ui/TextGenerator.hpp"

#include "engine/ui/Font.hpp"
#include "engine/ui/Utf8.hpp"

namespace Engine::UI {
namespace {

bool IsArabic(uint32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHebrew(uint32_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F); }
// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(uint32_t c) {
    // Hangul syllables are not in these ranges, so Korean text breaks at its spaces.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Everything from U+00C0 up counts, so ScriptOf has to test its specific ranges first; tested
// earlier, this would label Cyrillic as Latn.
bool IsLetterLike(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x00C0; }
// Longer words are cut into pieces of this many code points, so no run outgrows an atlas page.
constexpr int kMaxRunCodePoints = 24;

}  // namespace

// The first telling character labels the whole run. Digits, spaces and ASCII punctuation are
// skipped, so "12" alone gives Zyyy.
TextGenerator::Script TextGenerator::ScriptOf(std::string_view run) {
    for (size_t i = 0; i < run.size();) {
        const uint32_t c = NextCodepoint(run, i);
        if (IsArabic(c)) return {"Arab", true};
        if (IsHebrew(c)) return {"Hebr", true};
        if (c >= 0x3040 && c <= 0x309F) return {"Hira", false};
        if (c >= 0x30A0 && c <= 0x30FF) return {"Kana", false};
        if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)) return {"Hani", false};
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF)) return {"Hang", false};
        if (c >= 0x0400 && c <= 0x04FF) return {"Cyrl", false};
        if (c >= 0x0370 && c <= 0x03FF) return {"Grek", false};
        if (IsLetterLike(c)) return {"Latn", false};
    }
    return {"Zyyy", false};
}

bool TextGenerator::StartsRightToLeft(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const uint32_t c = NextCodepoint(text, i);
        if (IsArabic(c) || IsHebrew(c)) return true;
        if (IsLetterLike(c)) return false;
    }
    return false;
}

void TextGenerator::Tokenize(std::string_view text, std::vector<Token>& out) {
    out.clear();
    Token cur;
    int codePoints = 0;
    auto flush = [&](size_t end) {
        if (end > cur.begin) {
            cur.length = static_cast<uint32_t>(end - cur.begin);
            out.push_back(cur);
        }
        cur.begin = static_cast<uint32_t>(end);
        codePoints = 0;
    };
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t c = NextCodepoint(text, i);
        if (c == '\n') {
            flush(start);
            out.push_back(Token{static_cast<uint32_t>(start), 1, Token::Kind::Newline});
            cur.begin = static_cast<uint32_t>(i);
            continue;
        }
        // A carriage return ends the run but belongs to no token, so "\r\n" yields a single
        // newline.
        if (c == '\r') {
            flush(start);
            cur.begin = static_cast<uint32_t>(i);
            continue;
        }
        const Token::Kind kind = (c == ' ' || c == '\t') ? Token::Kind::Space : Token::Kind::Word;
        // A run ends where the kind changes, before a character that breaks anywhere, or at the
        // piece limit: a 30-letter Latin word becomes pieces of 24 and 6. Runs of spaces are not
        // cut by length.
        if (start > cur.begin &&
            (kind != cur.kind || (kind == Token::Kind::Word && (BreaksAnywhere(c) || codePoints >= kMaxRunCodePoints))))
            flush(start);
        if (start == cur.begin) cur.kind = kind;
        ++codePoints;
        // Flushing after the character too makes it a token of its own, so the next one can start
        // a new line.
        if (kind == Token::Kind::Word && BreaksAnywhere(c)) flush(i);
    }
    flush(text.size());
}

void TextGenerator::Generate(std::string_view text, const std::vector<Token>& tokens, const Settings& s, Layout& out) {
    out.lines.clear();
    out.placed.clear();
    out.maxWidth = 0.0f;
    const Font::Metrics m = s.font->GetMetrics(s.pixelSize);
    // Line spacing stretches the step between lines but not the glyph box: a skip of 40 pixels at
    // 0.5 units per pixel and spacing 1.5 gives 30 units.
    out.lineHeight = static_cast<float>(m.lineSkip) * s.unitsPerPixel * s.lineSpacing;
    out.glyphHeight = static_cast<float>(m.height) * s.unitsPerPixel;

    struct Item {
        uint32_t token;
        float x, w;
    };
    std::vector<Item> line;
    // The cursor advances over spaces as well, while lineWidth stops at the last word's end, so
    // trailing spaces do not widen the line.
    float cursor = 0.0f, lineWidth = 0.0f;
    bool hasWord = false;
    auto finish = [&] {
        Line l;
        l.first = static_cast<uint32_t>(out.placed.size());
        l.width = lineWidth;
        // Mirroring example: a word 30 wide and a trailing space of 5 give a line width of 30, so
        // right to left the word lands at 0 and the space at -5.
        for (const Item& it : line) {
            // Spaces are placed too: they draw nothing, but a caret stands beside them.
            // A right-to-left line is read from its right edge.
            const float x = s.rightToLeft ? lineWidth - (it.x + it.w) : it.x;
            out.placed.push_back(Placed{it.token, x});
        }
        l.count = static_cast<uint32_t>(out.placed.size()) - l.first;
        out.lines.push_back(l);
        out.maxWidth = std::max(out.maxWidth, lineWidth);
        line.clear();
        cursor = lineWidth = 0.0f;
        hasWord = false;
    };
    for (uint32_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Kind::Newline) {
            finish();
            continue;
        }
        const float w =
            static_cast<float>(s.font->Measure(s.pixelSize, text.substr(t.begin, t.length))) * s.unitsPerPixel;
        // With width 50, a word of 30, a space of 5 and a word of 20 reach 55, so the second word
        // starts a new line. A line's first word is placed even when it is too wide, hence
        // hasWord. The small tolerance absorbs float rounding.
        if (s.wrap && t.kind == Token::Kind::Word && hasWord && cursor + w > s.width + 0.001f) finish();
        // A wrapped line does not start with the spaces it broke at.
        if (t.kind == Token::Kind::Space && !hasWord && !out.lines.empty() && line.empty() && s.wrap && i > 0 &&
            tokens[i - 1].kind != Token::Kind::Newline)
            continue;
        line.push_back(Item{i, cursor, w});
        cursor += w;
        if (t.kind == Token::Kind::Word) {
            lineWidth = cursor;
            hasWord = true;
        }
    }
    // Closes the last line, so empty text still has one line and text ending in a newline has an
    // empty one after it.
    finish();
}

}  // namespace Engine::UI
