#pragma once
// A font file opened through SDL_ttf (shaped by HarfBuzz) at the pixel sizes text asks for.
// Text is measured and rendered in runs (a word, or one CJK character); a rendered run is kept
// in the font's glyph atlas, so a text drawn again costs nothing but its quads.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/GlyphAtlas.hpp"

struct _TTF_Font;

namespace Engine::UI {

class Font {
public:
    // Null, with one error naming the file (once per file), when it cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The file fontconfig picks for a pattern ("sans-serif:lang=ja"); empty when none.
    static std::string FindFile(const std::string& pattern);
    // A sans-serif font that covers the language (ISO code: "en", "ja", "ko", "ar").
    static std::shared_ptr<Font> ForLanguage(const std::string& language);
    // The font text uses when it is given none.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }

    struct Metrics {
        int height = 0;  // of a rendered run
        int lineSkip = 0;
        int ascent = 0;
    };
    struct Run {
        int advance = 0;  // pixels
        bool rendered = false;
        GlyphAtlas::Slot slot;
    };

    Metrics GetMetrics(int pixelSize);
    // Width of a run in pixels (measured once per size).
    int Measure(int pixelSize, std::string_view run);
    // The run rendered into the atlas (once per size).
    const Run& Render(int pixelSize, std::string_view run);
    GlyphAtlas& atlas() { return atlas_; }
    // Runs measured or rendered so far (tests, benchmarks).
    size_t cachedRunCount() const { return runs_.size(); }

private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    _TTF_Font* Face(int pixelSize);
    Run& Entry(int pixelSize, std::string_view run, bool& fresh);
    void Prepare(_TTF_Font* face, std::string_view run);

    std::string path_;
    std::unordered_map<int, _TTF_Font*> faces_;
    std::unordered_map<std::string, Run> runs_;
    GlyphAtlas atlas_;
    std::string key_;
};

}  // namespace Engine::UI
