/*
 * Finds font files through fontconfig and turns text runs into positioned glyphs and atlas
 * bitmaps. Shape looks a run up in the font's cache, shapes it with HarfBuzz on a miss, and goes
 * over it again with the fallback chain when a glyph comes back as index 0. GlyphFor then
 * rasterises single glyphs into the atlas of the font that owns them. The map of open fonts and
 * the fallback chain are shared by all fonts, and shaped glyphs hold raw pointers to the chain's
 * fonts, so emptying the chain must go together with emptying the run caches.
 */
#include "engine/ui/Font.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sys/stat.h>

#include "engine/core/Log.hpp"
#include "engine/ui/TextGenerator.hpp"
#include "engine/ui/Utf8.hpp"

namespace Engine::UI {
namespace {

// One FreeType library for every face; it lives as long as the process.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            LogError("Font: FreeType did not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// Light hinting keeps the shapes and snaps only vertically, as small UI text wants.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// Whole pixels of a 26.6 value, rounded up.
int Ceil26(FT_Long v) { return static_cast<int>(((v + 63) & -64) / 64); }

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Returns a copy of the property's first value, so the result stays valid after the pattern is
// destroyed; a missing property gives an empty string.
std::string FcString(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) == FcResultMatch && s) return reinterpret_cast<const char*>(s);
    return {};
}

// One font object per file and face.
std::map<std::string, std::weak_ptr<Font>>& OpenFonts() {
    // The pointers are weak: the map finds a font that is in use but does not keep it alive.
    static auto* open = new std::map<std::string, std::weak_ptr<Font>>;
    return *open;
}

// Marks, joiners and selectors belong to the character before them and take its font.
bool JoinsPrevious(uint32_t c) {
    // Among the ranges are combining accents (0300 to 036F), Arabic vowel signs (064B to 065F),
    // zero-width and direction marks (200B to 200F), variation selectors (FE00 to FE0F) and the
    // kana voicing marks (3099, 309A).
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x200B && c <= 0x200F) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x3099 && c <= 0x309A);
}

// The fonts fontconfig offers for sans-serif text in the fallback language, in its order,
// trimmed to those that add characters; each opened on first use.
struct FallbackChain {
    // An entry owns its charset copy until Clear. A font that would not open sets failed, so later
    // lookups pass over it without touching the file.
    struct Entry {
        std::string file;
        int index = 0;
        FcCharSet* charset = nullptr;
        std::shared_ptr<Font> font;
        bool failed = false;
    };
    std::string language = "en";
    bool built = false;
    std::vector<Entry> entries;
    std::unordered_map<uint32_t, Font*> byCodepoint;

    // byCodepoint points into the fonts that the entries own, so both go together. Runs shaped
    // earlier may hold the same pointers, and the caller has to drop those.
    void Clear() {
        for (Entry& e : entries)
            if (e.charset) FcCharSetDestroy(e.charset);
        entries.clear();
        byCodepoint.clear();
        built = false;
    }

    void Build() {
        // Set before anything can fail: without fontconfig the chain stays empty and is not built
        // again for each character.
        built = true;
        if (!FcInit()) return;
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (!pat) return;
        if (!language.empty()) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result)) {
            for (int i = 0; i < set->nfont; ++i) {
                Entry e;
                e.file = FcString(set->fonts[i], FC_FILE);
                if (e.file.empty()) continue;
                if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &e.index) != FcResultMatch) e.index = 0;
                FcCharSet* cs = nullptr;
                if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch || !cs) continue;
                // The charset read from the pattern belongs to the font set, which is destroyed
                // below, so the entry needs a reference of its own.
                e.charset = FcCharSetCopy(cs);
                entries.push_back(std::move(e));
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pat);
    }

    // Gives the first font in chain order whose charset lists the character and whose file opens,
    // or null. The caller's own face, passed as except, is skipped in the search.
    Font* For(uint32_t cp, const Font* except) {
        if (!built) Build();
        if (auto it = byCodepoint.find(cp); it != byCodepoint.end()) return it->second;
        Font* found = nullptr;
        for (Entry& e : entries) {
            if (e.failed || !FcCharSetHasChar(e.charset, cp)) continue;
            if (except && e.file == except->path() && e.index == except->faceIndex()) continue;
            if (!e.font) e.font = Font::Load(e.file, e.index);
            if (!e.font) {
                e.failed = true;
                continue;
            }
            found = e.font.get();
            break;
        }
        // A null result is stored as well, so a character that nobody covers costs one walk
        // through the chain and then a map lookup.
        byCodepoint.emplace(cp, found);
        return found;
    }
};

FallbackChain& Chain() {
    static auto* chain = new FallbackChain;  // fonts are asked for during shutdown too
    return *chain;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // One font object per file and face, and one error per file that cannot be opened.
    static std::set<std::string> failed;
    auto& open = OpenFonts();
    const std::string key = path + '#' + std::to_string(faceIndex);
    // An entry whose font has died fails to lock; the code then goes on, opens the file again and
    // overwrites the entry below.
    if (auto it = open.find(key); it != open.end())
        if (auto f = it->second.lock()) return f;
    FT_Library lib = Library();
    if (!lib) return nullptr;
    bool ok = FileExists(path);
    if (ok) {
        // The probe only proves that FreeType can read this face. It is closed at once, because
        // FaceFor opens a separate face for each pixel size.
        FT_Face probe = nullptr;
        ok = FT_New_Face(lib, path.c_str(), faceIndex, &probe) == 0;
        if (probe) FT_Done_Face(probe);
    }
    if (!ok) {
        if (failed.insert(key).second) LogError("Font: cannot open font file '" + path + "'");
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<Font> f(new Font(path, faceIndex));
    open[key] = f;
    return f;
}

void Font::SetFallbackLanguage(const std::string& language) {
    FallbackChain& chain = Chain();
    if (chain.language == language) return;
    // Clearing the chain can destroy fallback fonts that cached runs still point to. That is why
    // the runs of every living font are dropped below; they are shaped again on next use with the
    // new chain.
    chain.Clear();
    chain.language = language;
    for (auto& [key, weak] : OpenFonts())
        if (auto f = weak.lock()) f->runs_.clear();
}

const std::string& Font::fallbackLanguage() { return Chain().language; }

std::string Font::FindFile(const std::string& pattern) {
    // This call hands over a new configuration that the function must destroy, unlike the fallback
    // chain, which passes null and uses fontconfig's current one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            file = FcString(match, FC_FILE);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return file;
}

// The choice of file and face index is remembered per language, so the list of installed fonts is
// searched once. An empty choice is remembered too, and then each call logs the error and returns
// null.
std::shared_ptr<Font> Font::ForLanguage(const std::string& language) {
    static std::map<std::string, std::pair<std::string, int>> chosen;
    auto it = chosen.find(language);
    if (it == chosen.end()) {
        // The regular Noto Sans face that covers the language, the plainest name first;
        // fontconfig's own choice otherwise.
        std::string best;
        int bestIndex = 0;
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (config) {
            FcPattern* pat = FcPatternCreate();
            FcLangSet* langs = FcLangSetCreate();
            FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
            FcPatternAddLangSet(pat, FC_LANG, langs);
            // Only the properties named here are present in the listed patterns, so anything read
            // in the loop below must be in this list. The null ends the argument list.
            FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, nullptr);
            if (FcFontSet* set = FcFontList(config, pat, os)) {
                int bestScore = -1;
                std::string bestFamily;
                for (int i = 0; i < set->nfont; ++i) {
                    const std::string file = FcString(set->fonts[i], FC_FILE);
                    const std::string family = FcString(set->fonts[i], FC_FAMILY);
                    const std::string style = FcString(set->fonts[i], FC_STYLE);
                    if (file.empty()) continue;
                    // The family prefix weighs more than the other two points together. "Noto
                    // Sans" in Regular scores 4 + 2 + 1 = 7, "Noto Sans Mono" in Regular 6, and
                    // another family in Bold 1.
                    int score = 0;
                    if (family.rfind("Noto Sans", 0) == 0) score += 4;
                    if (style == "Regular") score += 2;
                    if (family.find("Mono") == std::string::npos) score += 1;
                    // On equal scores the shorter family name wins, so "Noto Sans" (9 letters)
                    // beats "Noto Sans Display" (17). After that the lower file path decides,
                    // which makes the result independent of fontconfig's listing order. The
                    // starting score of -1 lets the first usable font in.
                    const bool better = score > bestScore ||
                                        (score == bestScore && (family.size() < bestFamily.size() ||
                                                                (family.size() == bestFamily.size() && file < best)));
                    if (better) {
                        bestScore = score;
                        bestFamily = family;
                        best = file;
                        if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &bestIndex) != FcResultMatch) bestIndex = 0;
                    }
                }
                FcFontSetDestroy(set);
            }
            FcObjectSetDestroy(os);
            FcLangSetDestroy(langs);
            FcPatternDestroy(pat);
            FcConfigDestroy(config);
        }
        if (best.empty()) best = FindFile("sans-serif:lang=" + language);
        it = chosen.emplace(language, std::make_pair(best, bestIndex)).first;
    }
    if (it->second.first.empty()) {
        LogError("Font: no font found for language '" + language + "'");
        return nullptr;
    }
    return Load(it->second.first, it->second.second);
}

std::shared_ptr<Font> Font::Default() {
    // The static pointer keeps this font open for the rest of the process. A null from the first
    // call stays as well.
    static std::shared_ptr<Font> f = ForLanguage("en");
    return f;
}

Font::Font(std::string path, int faceIndex)
    : path_(std::move(path)), faceIndex_(faceIndex), buffer_(hb_buffer_create()) {}

// The character map does not depend on the size, so any size would do to ask it. A font whose face
// cannot be opened has no glyphs.
bool Font::HasGlyph(uint32_t codepoint) {
    Face* f = FaceFor(32);
    return f && FT_Get_Char_Index(f->face, codepoint) != 0;
}

Font::~Font() {
    for (auto& [size, f] : faces_) {
        // The shaper holds its own reference on the face, so the face is freed only when both have
        // been released.
        if (f.shaper) hb_font_destroy(f.shaper);
        if (f.face) FT_Done_Face(f.face);
    }
    hb_buffer_destroy(buffer_);
}

// Opens the face for a size on first request and returns the kept one afterwards. The pointer
// stays good while other sizes are added, because unordered_map does not move its elements. Sizes
// outside 1 to 1000 are clamped, so 0 is served by the face for 1.
Font::Face* Font::FaceFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto [it, fresh] = faces_.try_emplace(pixelSize);
    Face& f = it->second;
    // A failed attempt leaves its entry with a null face, so the file is not opened again for that
    // size.
    if (!fresh) return f.face ? &f : nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path_.c_str(), faceIndex_, &face) != 0) return nullptr;
    // The size is in 26.6 points, and a resolution of 0 means 72 dpi, where a point is a pixel: 16
    // becomes 1024.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    f.face = face;
    // HarfBuzz takes its scale from the face's current size, so the size has to be set before
    // this.
    f.shaper = hb_ft_font_create_referenced(face);
    // The same flags as in GlyphFor, so that advances are measured on the glyph shapes that get
    // drawn.
    hb_ft_font_set_load_flags(f.shaper, kLoadFlags);
    // For outline fonts the metrics are scaled from font units and rounded here, since FreeType's
    // own size metrics may already be rounded. With 2048 units per em at 16 pixels, an ascender of
    // 1900 gives 950 in 26.6, or 14.84, which becomes 15. The height is rounded once, as a whole,
    // and so can be less than a rounded ascent plus a rounded descent.
    if (FT_IS_SCALABLE(face)) {
        const FT_Fixed scale = face->size->metrics.y_scale;
        f.metrics.ascent = Ceil26(FT_MulFix(face->ascender, scale));
        f.metrics.height = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
        f.metrics.lineSkip = Ceil26(FT_MulFix(face->height, scale));
    } else {
        f.metrics.ascent = Ceil26(face->size->metrics.ascender);
        f.metrics.height = Ceil26(face->size->metrics.ascender - face->size->metrics.descender);
        f.metrics.lineSkip = Ceil26(face->size->metrics.height);
    }
    return &f;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    Face* f = FaceFor(pixelSize);
    return f ? f->metrics : Metrics{};
}

int Font::Measure(int pixelSize, std::string_view run) { return Shape(pixelSize, run).advance; }

const Font::Run& Font::Shape(int pixelSize, std::string_view run) {
    // Shaped runs are small and cheap to make again: a text that keeps changing (a counter, a
    // list of names) must not grow the cache without end.
    constexpr size_t kMaxRuns = 1 << 16;
    // The separator keeps size and text apart: without it, size 1 with "2a" and size 12 with "a"
    // would share the key "12a". The key string is a member so that its memory is reused from call
    // to call.
    key_.clear();
    key_.append(std::to_string(pixelSize)).push_back('\x1f');
    key_.append(run);
    if (auto it = runs_.find(key_); it != runs_.end()) return it->second;
    Face* f = FaceFor(pixelSize);
    // Neither case is cached; both return the shared empty run with advance 0.
    if (!f || run.empty()) return none_;
    // Emptying the cache has to come before the insertion, or the new reference would die with it.
    // This is also why a reference from an earlier call may not be kept.
    if (runs_.size() >= kMaxRuns) runs_.clear();
    Run& r = runs_[key_];
    const TextGenerator::Script s = TextGenerator::ScriptOf(run);
    r.rightToLeft = s.rightToLeft;
    long pen = 0;
    ShapeOwn(f, run, s.rightToLeft, s.name, 0, nullptr, r, pen);
    bool missing = false;
    // Glyph 0 is the font's "missing" glyph. One of them is enough to have the whole run shaped
    // again in pieces.
    for (const ShapedGlyph& g : r.glyphs) missing = missing || g.index == 0;
    if (missing) {
        ShapeWithFallback(pixelSize, run, r);
        return r;
    }
    // Rounded once, after summing in 26.6, so that glyph fractions do not pile up as errors: a pen
    // of 1000 is 15.625 and gives 16.
    r.advance = static_cast<int>(std::lround(static_cast<double>(pen) / 64.0));
    return r;
}

// Appends to what the run already holds and moves the pen on, so that several calls can build one
// run from pieces. The owner is written into each glyph, null meaning the font that the run
// belongs to.
void Font::ShapeOwn(Face* f, std::string_view text, bool rightToLeft, const char* script, uint32_t clusterBase,
                    Font* owner, Run& out, long& pen) {
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, hb_script_from_string(script, -1));
    // Fills in only what is still unset, such as the language; the direction and a valid script
    // set above are kept.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(f->shaper, buffer_, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    // Positions come in 26.6; a right-to-left buffer is already in drawing order.
    const size_t first = out.glyphs.size();
    out.glyphs.resize(first + n);
    for (unsigned i = 0; i < n; ++i) {
        ShapedGlyph& g = out.glyphs[first + i];
        // After shaping, this field holds a glyph index and no longer a character.
        g.index = info[i].codepoint;
        // HarfBuzz counts bytes from the start of the piece. For a piece starting at byte 6,
        // cluster 3 becomes 9 in the run.
        g.cluster = clusterBase + info[i].cluster;
        // The offset shifts this glyph alone, as for an accent over its letter; the pen moves by
        // the advance only.
        g.x = static_cast<float>(pen + pos[i].x_offset) / 64.0f;
        g.y = static_cast<float>(pos[i].y_offset) / 64.0f;
        g.advance = static_cast<float>(pos[i].x_advance) / 64.0f;
        g.font = owner;
        pen += pos[i].x_advance;
    }
}

// Shapes the run piece by piece, each with one font, replacing the glyphs of the first attempt. It
// calls ShapeOwn and not Shape, so no run cache changes while r refers into one.
void Font::ShapeWithFallback(int pixelSize, std::string_view run, Run& r) {
    // Cut the run where the font that has the characters changes; a character no font has
    // stays with this one (glyph 0).
    struct Segment {
        size_t begin, end;
        Font* font;
    };
    std::vector<Segment> segments;
    FallbackChain& chain = Chain();
    // In "aあb" with a font that lacks the kana, the segments are bytes 0 to 1, 1 to 4 and 4 to 5.
    // Neighbours with the same font are merged, so they are still shaped together and can kern or
    // join.
    for (size_t i = 0; i < run.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(run, i);
        Font* font = this;
        // A mark stays with its base even if this font has the mark itself, because glyphs of two
        // fonts cannot be positioned against each other. A mark at the very start has no base and
        // is looked up like any other character.
        if (!segments.empty() && JoinsPrevious(cp))
            font = segments.back().font;
        else if (!HasGlyph(cp))
            if (Font* other = chain.For(cp, this)) font = other;
        if (!segments.empty() && segments.back().font == font)
            segments.back().end = i;
        else
            segments.push_back(Segment{at, i, font});
    }
    r.glyphs.clear();
    long pen = 0;
    // Inside a piece HarfBuzz already delivers drawing order, so only the order of the pieces is
    // turned for right-to-left text. The direction comes from the whole run, the script from the
    // piece.
    auto shapeOne = [&](const Segment& seg) {
        const std::string_view piece = run.substr(seg.begin, seg.end - seg.begin);
        Face* face = seg.font->FaceFor(pixelSize);
        // A font that cannot be opened at this size adds no glyphs and no width for its piece.
        if (!face) return;
        seg.font->ShapeOwn(face, piece, r.rightToLeft, TextGenerator::ScriptOf(piece).name,
                           static_cast<uint32_t>(seg.begin), seg.font == this ? nullptr : seg.font, r, pen);
    };
    // Drawn left to right: a right-to-left run shows its last segment first.
    if (r.rightToLeft)
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) shapeOne(*it);
    else
        for (const Segment& seg : segments) shapeOne(seg);
    r.advance = static_cast<int>(std::lround(static_cast<double>(pen) / 64.0));
}

const Font::Glyph& Font::GlyphFor(int pixelSize, uint32_t glyphIndex) {
    // The size fills the upper 32 bits and the glyph index the lower: size 16 with glyph 5 gives
    // 68719476741.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize)) << 32) | glyphIndex;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Face* f = FaceFor(pixelSize);
    if (!f) return blank_;
    // The entry is made before loading, so a glyph that fails to load or render stays cached as an
    // empty one, with page -1, and is not tried again.
    Glyph& g = glyphs_[key];
    if (FT_Load_Glyph(f->face, glyphIndex, kLoadFlags) != 0) return g;
    FT_GlyphSlot slot = f->face->glyph;
    // Embedded bitmaps are loaded ready-made; only outlines still need rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    if (bm.width == 0 || bm.rows == 0) return g;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Eight-bit coverage with rows running downwards is what the atlas takes, so it is copied
    // without a detour.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.pitch > 0) {
        g.slot = atlas_.Add(w, h, bm.buffer, bm.pitch);
        return g;
    }
    // Embedded bitmaps come one bit a pixel (or upside down): spread them out first.
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int srcRow = bm.pitch >= 0 ? y : h - 1 - y;
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(srcRow) * std::abs(bm.pitch);
        for (int x = 0; x < w; ++x) {
            // A pixel format not handled below stays at 0 and draws nothing.
            uint8_t a = 0;
            // One-bit rows start at the highest bit: x = 10 is read from byte 1 with mask 0x20. Of
            // a colour bitmap only the fourth byte, its alpha, is used, so it is drawn as a plain
            // shape.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                a = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                a = src[x];
            else if (bm.pixel_mode == FT_PIXEL_MODE_BGRA)
                a = src[x * 4 + 3];
            alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = a;
        }
    }
    g.slot = atlas_.Add(w, h, alpha.data(), w);
    return g;
}

const Font::Run& Font::Render(int pixelSize, std::string_view run) {
    const Run& r = Shape(pixelSize, run);
    // A glyph index has meaning only in the font that produced it, so a fallback glyph goes into
    // that font's atlas. GlyphFor leaves the run cache alone, and r stays valid.
    for (const ShapedGlyph& g : r.glyphs) (g.font ? g.font : this)->GlyphFor(pixelSize, g.index);
    return r;
}

}  // namespace Engine::UI
