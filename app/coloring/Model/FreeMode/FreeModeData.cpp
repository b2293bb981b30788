/*
 * Keeps two sets of colours in step: the stored record's, one per active layer, and svgColors, one
 * per layer of the picture. A tap, undo or redo goes through the record, which owns the history,
 * and its resulting colour is mirrored into svgColors. Progress is worked out from the record's
 * taps on demand, and saving writes the record alone, since svgColors is rebuilt from it on
 * construction.
 */
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"

#include <algorithm>

#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Coloring {

FreeModeData::FreeModeData(const std::vector<Engine::VectorLayer>& layers, int apiVersion,
                           std::optional<FreeModePreservationData> loadedData)
    : activeLayersCount(Utils::SvgUtils::GetActiveLayersCount(layers)) {
    // The record must be settled first, because InitSvgColors copies its colours.
    InitPreservationData(apiVersion, std::move(loadedData));
    InitSvgColors(static_cast<int>(layers.size()));
}

void FreeModeData::InitPreservationData(int, std::optional<FreeModePreservationData> loadedData) {
    if (!loadedData) {
        _preservationData = FreeModePreservationData(activeLayersCount);
        return;
    }
    // A matching count is the condition for taking over the taps, whose layer ids index the
    // colours.
    if (static_cast<int>(loadedData->colors.size()) == activeLayersCount) {
        _preservationData = std::move(*loadedData);
        return;
    }
    Engine::LogWarning("Loaded data has incorrect layers count");
    // The colours survive where they can; the history would point at other layers.
    _preservationData = FreeModePreservationData(activeLayersCount);
    // A stored record of 12 colours for a picture with 10 active layers keeps the first 10; one of
    // 8 fills 8 and leaves the last two white.
    const size_t n = std::min(_preservationData.colors.size(), loadedData->colors.size());
    std::copy_n(loadedData->colors.begin(), n, _preservationData.colors.begin());
}

void FreeModeData::InitSvgColors(int layersCount) {
    svgColors.assign(static_cast<size_t>(std::max(layersCount, 0)), GradientColor());
    // Record entry i goes to picture layer i; layers past the record keep a default gradient.
    const size_t n = std::min(svgColors.size(), _preservationData.colors.size());
    std::copy_n(_preservationData.colors.begin(), n, svgColors.begin());
}

void FreeModeData::SetNewColors(const std::vector<GradientColor>&) {}

bool FreeModeData::DoColorLayerId(int layerId, Engine::Vector2 tapPosition) {
    // MarkAsColored appends a tap without checking its layer, so this test keeps ids without a
    // colour entry out of the history. Validate would reject such a record on the next load.
    if (layerId < 0 || layerId >= static_cast<int>(_preservationData.colors.size())) return false;
    if (static_cast<size_t>(layerId) < svgColors.size()) svgColors[static_cast<size_t>(layerId)] = CurrentGradient;
    _preservationData.MarkAsColored(CurrentGradient, layerId, tapPosition);
    return true;
}

bool FreeModeData::DoUndo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition,
                          Engine::Vector2& prevTapPositionLayer) {
    // The record has already changed its own colour when this returns true; what remains is to
    // copy prevColor to the overlay.
    if (!_preservationData.DoUndo(layerId, prevColor, tapPosition, prevTapPositionLayer)) return false;
    if (layerId >= 0 && static_cast<size_t>(layerId) < svgColors.size())
        svgColors[static_cast<size_t>(layerId)] = prevColor;
    return true;
}

bool FreeModeData::DoRedo(int& layerId, GradientColor& prevColor, Engine::Vector2& tapPosition) {
    if (!_preservationData.DoRedo(layerId, prevColor, tapPosition)) return false;
    if (layerId >= 0 && static_cast<size_t>(layerId) < svgColors.size())
        svgColors[static_cast<size_t>(layerId)] = prevColor;
    return true;
}

int FreeModeData::GetProgress() const {
    const FreeModePreservationData& d = _preservationData;
    // With every tap undone the progress is 0, even though the taps are still there for redo.
    if (d.currentTapId < 0) return 0;
    // Taps only ever name layers that have a colour entry.
    std::vector<bool> seen(d.colors.size(), false);
    int distinct = 0;
    for (const FreeModeTap& t : d.taps) {
        if (t.layerId < 0 || static_cast<size_t>(t.layerId) >= seen.size() || seen[static_cast<size_t>(t.layerId)])
            continue;
        seen[static_cast<size_t>(t.layerId)] = true;
        ++distinct;
    }
    // Also covers a picture without active layers, which would otherwise divide by zero below.
    if (distinct >= activeLayersCount) return 100;
    const int percent = static_cast<int>(static_cast<float>(distinct * 100) / static_cast<float>(activeLayersCount));
    // One tapped layer of 300 gives 0.33, cut to 0 and lifted to 1, so a started picture never
    // shows 0.
    return std::clamp(percent, 1, 99);
}

int FreeModeData::SaveCurrentData(const std::string& path) const {
    const int percent = GetProgress();
    // -1 lies outside the 0..100 of GetProgress, so callers can tell a failed write from no
    // progress.
    if (!FreeModeStateFile::Save(path, _preservationData)) return -1;
    return percent;
}

}  // namespace Tintora::Coloring
