#pragma once
// Lays text out in lines: splits it into runs (words, spaces, and single CJK characters, which
// may break anywhere), measures them with the font, wraps greedily at the width, and places the
// runs of a right-to-left paragraph from the right.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/TextAnchor.hpp"

namespace Engine::UI {

class Font;

class TextGenerator {
public:
    // The script HarfBuzz shapes a run in (ISO 15924), and its direction.
    struct Script {
        const char* name;
        bool rightToLeft;
    };
    static Script ScriptOf(std::string_view run);
    // Whether the first letter with a direction is right-to-left (Arabic, Hebrew).
    static bool StartsRightToLeft(std::string_view text);

    struct Token {
        enum class Kind : uint8_t { Word, Space, Newline };
        uint32_t begin = 0, length = 0;
        Kind kind = Kind::Word;
    };
    static void Tokenize(std::string_view text, std::vector<Token>& out);

    struct Settings {
        Font* font = nullptr;
        int pixelSize = 14;
        float unitsPerPixel = 1.0f;
        float width = 0.0f;
        bool wrap = true;
        float lineSpacing = 1.0f;
        bool rightToLeft = false;
    };
    // Words and the spaces between them, in reading order.
    struct Placed {
        uint32_t token;
        float x;  // from the line's left edge, units
    };
    struct Line {
        uint32_t first = 0, count = 0;  // into `placed`
        float width = 0.0f;
    };
    struct Layout {
        std::vector<Line> lines;
        std::vector<Placed> placed;
        float lineHeight = 0.0f;
        float glyphHeight = 0.0f;
        float maxWidth = 0.0f;
        float height() const { return lineHeight * static_cast<float>(lines.size()); }
    };
    static void Generate(std::string_view text, const std::vector<Token>& tokens, const Settings& s, Layout& out);
};

}  // namespace Engine::UI
