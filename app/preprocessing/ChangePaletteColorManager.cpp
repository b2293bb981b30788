/*
 * Flips one palette entry's dark flag in the info file on disk. The button handler saves the
 * numbers, parses the typed text and passes the result to ToggleDark, which loads the palette,
 * changes the entry, writes it back and refreshes the manager. Init has to supply the manager
 * first; without it both methods return early.
 */
#include "app/preprocessing/ChangePaletteColorManager.hpp"

#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "app/preprocessing/NumbersSwapManager.hpp"
#include "app/preprocessing/PreprocessingManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/InputField.hpp"

namespace Tintora::Preprocessing {

void ChangePaletteColorManager::Init(PreprocessingManager* manager, const std::string& collectionName,
                                     const std::string& assetName) {
    _preprocessingManager = manager;
    _collectionName = collectionName;
    _assetName = assetName;
}

void ChangePaletteColorManager::OnChangeColorButtonClick() {
    PreprocessingManager* m = _preprocessingManager.get();
    if (!m) return;
    m->SaveNumbers();
    const std::string text = idTmp ? idTmp->text() : std::string();
    std::optional<int> n = NumbersSwapManager::ParseNumber(text);
    if (!n) {
        Engine::LogWarning("[Preprocessing] not a number: '" + text + "'");
        return;
    }
    ToggleDark(*n);
}

bool ChangePaletteColorManager::ToggleDark(int n) {
    PreprocessingManager* m = _preprocessingManager.get();
    if (!m) return false;
    Coloring::ByNumbersPaletteColors colors;
    if (!Coloring::NumbersFiles::LoadPaletteInfo(m->PathToInfo, colors).ok()) return false;
    // With 12 colours, 1 to 12 pass and become indices 0 to 11; checking before the subtraction
    // keeps the unsigned index from wrapping.
    if (n < 1 || n > static_cast<int>(colors.colors.size())) return false;
    colors.colors[static_cast<size_t>(n - 1)].NegateBlackState();
    // A failed write returns before Refresh.
    if (Engine::FileResult w = Coloring::NumbersFiles::SavePaletteInfo(m->PathToInfo, colors); !w) {
        Engine::LogError("[Preprocessing] " + w.error);
        return false;
    }
    m->Refresh();
    return true;
}

}  // namespace Tintora::Preprocessing
