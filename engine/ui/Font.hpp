#pragma once
// A font file at the pixel sizes text asks for, opened with FreeType. Text comes in runs (a
// word, or one CJK character): a run is shaped by HarfBuzz once per size into glyphs and pen
// positions, and every glyph is rasterised once per size into the font's glyph atlas. A text
// never seen before but made of glyphs already in the atlas costs its shaping and its quads,
// nothing more. Characters the font lacks are shaped with the first font of a fallback chain
// that fontconfig gives (sans-serif, preferring the fallback language) and drawn from that
// font's atlas; a character that no font has keeps glyph index 0.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphAtlas.hpp"

struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace Engine::UI {

class Font {
public:
    // Null, with one error naming the file (once per file), when it cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // The file fontconfig picks for a pattern ("sans-serif:lang=ja"); empty when none.
    static std::string FindFile(const std::string& pattern);
    // A sans-serif font that covers the language (ISO code: "en", "ja", "ko", "ar").
    static std::shared_ptr<Font> ForLanguage(const std::string& language);
    // The font text uses when it is given none.
    static std::shared_ptr<Font> Default();
    // The language whose fonts the fallback chain tries first (ISO code); runs shaped before
    // are shaped again.
    static void SetFallbackLanguage(const std::string& language);
    static const std::string& fallbackLanguage();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    int faceIndex() const { return faceIndex_; }
    // Whether the font itself has a glyph for the character.
    bool HasGlyph(uint32_t codepoint);

    struct Metrics {
        int height = 0;  // ascent to descent
        int lineSkip = 0;
        int ascent = 0;
    };
    // One glyph of a shaped run: pen position from the run's origin on the baseline, pixels,
    // x to the right and y up; `cluster` is the byte offset of the characters it shows.
    struct ShapedGlyph {
        uint32_t index = 0;
        uint32_t cluster = 0;
        float x = 0.0f, y = 0.0f, advance = 0.0f;
        Font* font = nullptr;  // the fallback font that draws it; null: this font
    };
    struct Run {
        int advance = 0;  // pixels
        bool rightToLeft = false;
        std::vector<ShapedGlyph> glyphs;  // left to right as drawn
    };
    // A glyph in the atlas: its bitmap's top-left corner stands `left` pixels right of the pen
    // and `top` pixels above the baseline. Page -1 for a glyph with no ink (a space).
    struct Glyph {
        GlyphAtlas::Slot slot;
        int left = 0, top = 0;
    };

    Metrics GetMetrics(int pixelSize);
    // Width of a run in pixels.
    int Measure(int pixelSize, std::string_view run);
    // The run shaped (once per size). The reference holds until the next Shape, Measure or
    // Render.
    const Run& Shape(int pixelSize, std::string_view run);
    // The glyph rasterised into the atlas (once per size).
    const Glyph& GlyphFor(int pixelSize, uint32_t glyphIndex);
    // The run shaped with all its glyphs in the atlas (warm-up).
    const Run& Render(int pixelSize, std::string_view run);
    GlyphAtlas& atlas() { return atlas_; }
    // Runs shaped and glyphs rasterised so far (tests, benchmarks).
    size_t cachedRunCount() const { return runs_.size(); }
    size_t cachedGlyphCount() const { return glyphs_.size(); }

private:
    struct Face {
        FT_FaceRec_* face = nullptr;
        hb_font_t* shaper = nullptr;
        Metrics metrics;
    };
    Font(std::string path, int faceIndex);
    Face* FaceFor(int pixelSize);
    // Shapes with this font's own face only, appending to `out` at pen `penX` (26.6 pixels).
    void ShapeOwn(Face* f, std::string_view text, bool rightToLeft, const char* script, uint32_t clusterBase,
                  Font* owner, Run& out, long& pen);
    void ShapeWithFallback(int pixelSize, std::string_view run, Run& r);

    std::string path_;
    int faceIndex_ = 0;
    std::unordered_map<int, Face> faces_;
    std::unordered_map<std::string, Run> runs_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    hb_buffer_t* buffer_ = nullptr;
    GlyphAtlas atlas_;
    std::string key_;
    Run none_;
    Glyph blank_;
};

}  // namespace Engine::UI
