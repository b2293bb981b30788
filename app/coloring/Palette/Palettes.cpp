/*
 * Reads the palettes asset, JSON text with one list of pages per family, into typed pages and
 * their names. Control runs down from file to root object, family, page, colour entry and hex
 * digits, and the first bad value stops the read with a message naming its place. A failed read
 * leaves the target object as it was, since the result is built in a temporary and moved over at
 * the end.
 */
#include "app/coloring/Palette/Palettes.hpp"

#include <nlohmann/json.hpp>

#include "app/core/Configs/ConfigLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"

using Tintora::Coloring::GradientColor;
using Tintora::Coloring::PaletteType;

namespace Tintora::Struct {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only on success. "#FF8000" gives 255, 128, 0 and keeps the preset alpha of 255; a
// fourth pair of digits replaces that alpha.
bool ParseColor(const nlohmann::json& j, Engine::Color32& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned char parts[4] = {0, 0, 0, 255};
    // The two accepted lengths leave 6 or 8 digits after the '#', so s[i + 1] stays inside the
    // string and k stays below 4.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[k] = static_cast<unsigned char>(hi * 16 + lo);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// A single string fills both ends, giving a flat colour. A pair whose second half is bad may
// already have changed out.firstColor, so callers must drop the entry on false.
bool ParseEntry(const nlohmann::json& j, GradientColor& out) {
    if (j.is_string()) {
        if (!ParseColor(j, out.firstColor)) return false;
        out.secondColor = out.firstColor;
        return true;
    }
    return j.is_array() && j.size() == 2 && ParseColor(j[0], out.firstColor) && ParseColor(j[1], out.secondColor);
}

bool ParseFamily(const nlohmann::json& root, const char* key, PaletteType type, std::vector<GradientPalette>& pages,
                 std::vector<std::string>& names, std::string& error) {
    pages.clear();
    names.clear();
    // A family missing from the file is valid and ends up with no pages.
    if (!root.contains(key)) return true;
    const nlohmann::json& list = root[key];
    if (!list.is_array()) {
        error = std::string(key) + " is not a list of pages";
        return false;
    }
    for (size_t p = 0; p < list.size(); ++p) {
        const nlohmann::json& page = list[p];
        const std::string where = std::string(key) + " page " + std::to_string(p);
        if (!page.is_object() || !page.contains("colors") || !page["colors"].is_array()) {
            error = where + " has no list of colours";
            return false;
        }
        GradientPalette out;
        out.type = type;
        // A new GradientPalette starts with 17 default colours; without this clear they would come
        // before the ones read. An empty list in the file gives a page with no colours.
        out.colors.clear();
        for (size_t c = 0; c < page["colors"].size(); ++c) {
            GradientColor color;
            if (!ParseEntry(page["colors"][c], color)) {
                error = where + " colour " + std::to_string(c) + " is not \"#RRGGBB\" or a pair of them";
                return false;
            }
            out.colors.push_back(color);
        }
        pages.push_back(std::move(out));
        // An unnamed page still adds an empty name, so names[i] belongs to pages[i].
        names.push_back(page.contains("name") && page["name"].is_string() ? page["name"].get<std::string>() : "");
    }
    return true;
}

}  // namespace

bool Palettes::FromJson(const std::string& text, std::string& error) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Palettes read;
    if (!ParseFamily(root, "basePalettes", PaletteType::Base, read.basePalettes, read.baseNames, error) ||
        !ParseFamily(root, "gradientPalettes", PaletteType::Gradient, read.gradientPalettes, read.gradientNames,
                     error) ||
        !ParseFamily(root, "artPalettes", PaletteType::Art, read.artPalettes, read.artNames, error) ||
        !ParseFamily(root, "texturePalettes", PaletteType::Tetxture, read.texturePalettes, read.textureNames, error))
        return false;
    *this = std::move(read);
    return true;
}

bool Palettes::LoadFile(const std::string& path, std::string& error) {
    Engine::FileData file = Engine::ReadFile(path);
    if (!file) {
        error = file.error;
        return false;
    }
    if (!FromJson(*file.bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// A failed load is only logged, and the caller gets the default-constructed Palettes.
Palettes Palettes::LoadShipped() {
    Palettes out;
    std::string error;
    if (!out.LoadFile(Configs::ConfigLoader::ConfigPath("palettes.json"), error))
        Engine::LogError("Palettes not read: " + error);
    return out;
}

}  // namespace Tintora::Struct
