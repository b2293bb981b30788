/*
 * Turns two typed palette numbers into a move within the palette-info file. A click saves the
 * current labels, parses and range-checks both texts, then rewrites the list and has the manager
 * reload everything from disk. The numbers shown are 1-based, the indices passed to SwapLayers
 * 0-based.
 */
#include "app/preprocessing/NumbersSwapManager.hpp"

#include <charconv>

#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "app/preprocessing/PreprocessingManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/InputField.hpp"

namespace Tintora::Preprocessing {

void NumbersSwapManager::Init(PreprocessingManager* manager, const std::string& collectionName,
                              const std::string& assetName) {
    _preprocessingManager = manager;
    _collectionName = collectionName;
    _assetName = assetName;
}

// Outer spaces and tabs are cut, then the rest must be consumed whole: " 12 " gives 12, while
// "12a", a blank text or a value too large for int gives none. A minus sign does parse, so callers
// check the range themselves.
std::optional<int> NumbersSwapManager::ParseNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

void NumbersSwapManager::OnSwapButtonClick() {
    PreprocessingManager* m = _preprocessingManager.get();
    if (!m) return;
    // Must come before the move: Refresh reloads the numbers file, so label changes held only in
    // memory would be lost.
    m->SaveNumbers();
    const std::string fromText = from ? from->text() : std::string();
    const std::string toText = to ? to->text() : std::string();
    std::optional<int> f = ParseNumber(fromText);
    std::optional<int> t = ParseNumber(toText);
    if (!f || !t) {
        Engine::LogWarning("[Preprocessing] not a number: '" + (f ? toText : fromText) + "'");
        // The -1 pair fails the range check below and also keeps the second warning from following
        // this one.
        f = t = -1;
    }
    // Checked against the list that is moved in, not against the picture's palette: a
    // palette-info file of another length must not be indexed past its end.
    Coloring::ByNumbersPaletteColors colors;
    if (!Coloring::NumbersFiles::LoadPaletteInfo(m->PathToInfo, colors).ok()) {
        Engine::LogWarning("[Preprocessing] the palette-info file " + m->PathToInfo + " cannot be read");
        return;
    }
    const int size = static_cast<int>(colors.colors.size());
    if (*f >= 1 && *t >= 1 && *f <= size && *t <= size) {
        SwapLayers(*f - 1, *t - 1);
    } else if (*f != -1) {
        Engine::LogWarning("[Preprocessing] numbers run from 1 to " + std::to_string(size));
    }
}

bool NumbersSwapManager::SwapLayers(int fromIndex, int toIndex) {
    PreprocessingManager* m = _preprocessingManager.get();
    if (!m) return false;
    Coloring::ByNumbersPaletteColors colors;
    Engine::ParseResult read = Coloring::NumbersFiles::LoadPaletteInfo(m->PathToInfo, colors);
    const int size = static_cast<int>(colors.colors.size());
    if (!read.ok() || fromIndex < 0 || toIndex < 0 || fromIndex >= size || toIndex >= size) return false;
    const Coloring::ColorInfo moved = colors.colors[static_cast<size_t>(fromIndex)];
    colors.colors.erase(colors.colors.begin() + fromIndex);
    // After the erase, toIndex counts in the shortened list, so the entry ends exactly at toIndex:
    // moving 0 to 2 in A B C D gives B C D, then B C A D. The largest toIndex equals the shortened
    // length, which inserts at the end.
    colors.colors.insert(colors.colors.begin() + toIndex, moved);
    if (Engine::FileResult w = Coloring::NumbersFiles::SavePaletteInfo(m->PathToInfo, colors); !w) {
        Engine::LogError("[Preprocessing] " + w.error);
        return false;
    }
    // Only after the save, since Refresh reads the palette back from this file.
    m->Refresh();
    Engine::Log("from " + std::to_string(fromIndex) + " to " + std::to_string(toIndex));
    return true;
}

}  // namespace Tintora::Preprocessing
