#include "engine/ui/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <set>
#include <sys/stat.h>

#include "engine/core/Log.hpp"
#include "engine/ui/TextGenerator.hpp"

namespace Engine::UI {
namespace {

bool EnsureTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        LogError(std::string("Font: SDL_ttf did not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FcString(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) == FcResultMatch && s) return reinterpret_cast<const char*>(s);
    return {};
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // One font object per file, and one error per file that cannot be opened.
    static std::map<std::string, std::weak_ptr<Font>> open;
    static std::set<std::string> failed;
    if (auto it = open.find(path); it != open.end())
        if (auto f = it->second.lock()) return f;
    if (!EnsureTtf()) return nullptr;
    bool ok = FileExists(path);
    if (ok) {
        TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
        ok = probe != nullptr;
        if (probe) TTF_CloseFont(probe);
    }
    if (!ok) {
        if (failed.insert(path).second) LogError("Font: cannot open font file '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font(path));
    open[path] = f;
    return f;
}

std::string Font::FindFile(const std::string& pattern) {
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

std::shared_ptr<Font> Font::ForLanguage(const std::string& language) {
    static std::map<std::string, std::string> chosen;
    auto it = chosen.find(language);
    if (it == chosen.end()) {
        // The regular Noto Sans face that covers the language, the plainest name first;
        // fontconfig's own choice otherwise.
        std::string best;
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (config) {
            FcPattern* pat = FcPatternCreate();
            FcLangSet* langs = FcLangSetCreate();
            FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
            FcPatternAddLangSet(pat, FC_LANG, langs);
            FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, nullptr);
            if (FcFontSet* set = FcFontList(config, pat, os)) {
                int bestScore = -1;
                std::string bestFamily;
                for (int i = 0; i < set->nfont; ++i) {
                    const std::string file = FcString(set->fonts[i], FC_FILE);
                    const std::string family = FcString(set->fonts[i], FC_FAMILY);
                    const std::string style = FcString(set->fonts[i], FC_STYLE);
                    if (file.empty()) continue;
                    int score = 0;
                    if (family.rfind("Noto Sans", 0) == 0) score += 4;
                    if (style == "Regular") score += 2;
                    if (family.find("Mono") == std::string::npos) score += 1;
                    const bool better = score > bestScore ||
                                        (score == bestScore && (family.size() < bestFamily.size() ||
                                                                (family.size() == bestFamily.size() && file < best)));
                    if (better) {
                        bestScore = score;
                        bestFamily = family;
                        best = file;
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
        it = chosen.emplace(language, best).first;
    }
    if (it->second.empty()) {
        LogError("Font: no font found for language '" + language + "'");
        return nullptr;
    }
    return Load(it->second);
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> f = ForLanguage("en");
    return f;
}

Font::~Font() {
    if (TTF_WasInit())
        for (auto& [size, face] : faces_) TTF_CloseFont(face);
}

_TTF_Font* Font::Face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
    if (face) TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    faces_[pixelSize] = face;
    return face;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    Metrics m;
    if (TTF_Font* f = Face(pixelSize)) {
        m.height = TTF_FontHeight(f);
        m.lineSkip = TTF_FontLineSkip(f);
        m.ascent = TTF_FontAscent(f);
    }
    return m;
}

void Font::Prepare(_TTF_Font* face, std::string_view run) {
    const TextGenerator::Script s = TextGenerator::ScriptOf(run);
    TTF_SetFontDirection(face, s.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face, s.name);
}

Font::Run& Font::Entry(int pixelSize, std::string_view run, bool& fresh) {
    key_.clear();
    key_.append(std::to_string(pixelSize)).push_back('\x1f');
    key_.append(run);
    auto [it, inserted] = runs_.try_emplace(key_);
    fresh = inserted;
    return it->second;
}

int Font::Measure(int pixelSize, std::string_view run) {
    bool fresh = false;
    Run& r = Entry(pixelSize, run, fresh);
    if (fresh) {
        if (TTF_Font* face = Face(pixelSize)) {
            Prepare(face, run);
            int w = 0, h = 0;
            const std::string s(run);
            if (TTF_SizeUTF8(face, s.c_str(), &w, &h) == 0) r.advance = w;
        }
    }
    return r.advance;
}

const Font::Run& Font::Render(int pixelSize, std::string_view run) {
    Measure(pixelSize, run);
    bool fresh = false;
    Run& r = Entry(pixelSize, run, fresh);
    if (r.rendered) return r;
    r.rendered = true;
    TTF_Font* face = Face(pixelSize);
    if (!face || run.empty()) return r;
    Prepare(face, run);
    const std::string s(run);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return r;
    // Blended text comes as ARGB8888; anything else is converted to it first.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return r;
    }
    const size_t w = static_cast<size_t>(surface->w), h = static_cast<size_t>(surface->h);
    std::vector<uint8_t> alpha(w * h);
    SDL_LockSurface(surface);
    for (size_t y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * static_cast<size_t>(surface->pitch));
        for (size_t x = 0; x < w; ++x) alpha[y * w + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(surface);
    r.slot = atlas_.Add(surface->w, surface->h, alpha.data(), surface->w);
    SDL_FreeSurface(surface);
    return r;
}

}  // namespace Engine::UI
