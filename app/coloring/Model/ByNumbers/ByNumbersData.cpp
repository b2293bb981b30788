/*
 * Turns a picture's layers, palette record and optional saved state into lookup tables, then keeps
 * them in step while layers are coloured. The constructor builds the state, the palette, the layer
 * map with its open lists, the weights and the progress, in that order, because later steps read
 * earlier ones. Successful colouring goes through ColorLayerId, which updates progress, open list
 * and saved state together. DoColorLayerId restricts it to the selected entry, while
 * UpdateColorLayerId finds the entry itself. Loading and saving work on the picture held in
 * GameSessionData.
 */
#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Events/ProgressEvents.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/ColorUtils.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {
// Gives GetCurrentLayersById something to return by reference for an unknown entry; a local vector
// would dangle.
const std::vector<int> kNoLayers;
}  // namespace

ByNumbersData::ByNumbersData(const std::vector<VectorLayer>& layers, const ByNumbersPaletteColors& info, int apiVersion,
                             const ByNumbersPreservationData* loadedData) {
    // Capped at the layer count because the loops below index layers up to this number.
    activeLayersCount = std::min(Utils::SvgUtils::GetActiveLayersCount(layers), static_cast<int>(layers.size()));
    svgColors = Utils::SvgUtils::GetColors32(layers);
    gradientColors.assign(layers.size(), GradientColor());

    if (!loadedData) {
        _preservationData = ByNumbersPreservationData(apiVersion, activeLayersCount);
    } else {
        if (static_cast<int>(loadedData->layersState.size()) == activeLayersCount) {
            _preservationData = *loadedData;
            // Every layer index of the state addresses all three lists.
            _preservationData.tapId.resize(static_cast<size_t>(activeLayersCount), -1);
            _preservationData.tapPosition.resize(static_cast<size_t>(activeLayersCount), Vector2());
        } else {
            LogWarning("Loaded data has incorrect layers count");
            _preservationData = ByNumbersPreservationData(apiVersion, activeLayersCount);
            // Flags are carried over by index and taps are dropped. With 5 saved flags and 8
            // active layers, 0 to 4 are copied and 5 to 7 stay uncoloured; with 10 saved, the last
            // two are ignored.
            const size_t n = std::min(loadedData->layersState.size(), static_cast<size_t>(activeLayersCount));
            for (size_t i = 0; i < n; ++i) _preservationData.layersState[i] = loadedData->layersState[i];
        }
        _preservationData.GetMaxTapId();
    }

    std::vector<Color32> distinct;
    for (int i = 0; i < activeLayersCount; ++i) {
        const Color32 c = svgColors[static_cast<size_t>(i)];
        // Keeps first-appearance order, which is what the ids in the palette record refer to.
        if (std::none_of(distinct.begin(), distinct.end(), [&](Color32 d) { return d == c; })) distinct.push_back(c);
    }
    bool ordered = info.colors.size() == distinct.size();
    if (ordered) {
        // Every first-appearance index once, or the record does not describe this picture.
        std::vector<bool> seen(distinct.size(), false);
        // The ids must be a permutation. For three fills, 2, 0, 1 passes and makes the third fill
        // palette entry 0, while 0, 0, 1 fails on the repeat and an id of 3 fails on the range. A
        // failure falls back to first-appearance order.
        for (const ColorInfo& ci : info.colors) {
            if (ci.id < 0 || static_cast<size_t>(ci.id) >= distinct.size() || seen[static_cast<size_t>(ci.id)]) {
                ordered = false;
                break;
            }
            seen[static_cast<size_t>(ci.id)] = true;
        }
    }
    if (ordered) {
        for (const ColorInfo& ci : info.colors) _uniqueColors.push_back(distinct[static_cast<size_t>(ci.id)]);
    } else {
        LogWarning("Error on colors initialization");
        _uniqueColors = distinct;
    }

    _layersMap.assign(static_cast<size_t>(activeLayersCount), -1);
    for (int c = 0; c < GetUniqueColorsCount(); ++c) _sameColorLayersIds[c];
    for (int i = 0; i < activeLayersCount; ++i) {
        const Color32 fill = svgColors[static_cast<size_t>(i)];
        // The lowest entry that matches without regard to alpha wins; a layer that matches none
        // keeps -1 and joins no list.
        for (int c = 0; c < GetUniqueColorsCount(); ++c)
            if (Utils::ColorUtils::EqualsWoAlpha(_uniqueColors[static_cast<size_t>(c)], fill)) {
                _layersMap[static_cast<size_t>(i)] = c;
                break;
            }
        // Layers already coloured in the loaded state stay in _layersMap but not in the open
        // lists. That is why GetLayersIdsById returns all layers of an entry and
        // GetCurrentLayersById only the remaining ones.
        if (!_preservationData.layersState[static_cast<size_t>(i)] && _layersMap[static_cast<size_t>(i)] >= 0)
            _sameColorLayersIds[_layersMap[static_cast<size_t>(i)]].push_back(i);
    }

    _layersWeights.resize(static_cast<size_t>(activeLayersCount));
    for (int i = 0; i < activeLayersCount; ++i) {
        const VectorLayer& layer = layers[static_cast<size_t>(i)];
        _layersWeights[static_cast<size_t>(i)] = Utils::SvgUtils::GetLayerWeight(layer.name, layer.shapes);
    }
    // Built last because it is handed this object, whose palette, map, open lists and weights have
    // to be filled by then.
    _progress = ColoringProgress(*this, _preservationData.layersState, _layersWeights);
}

Color32 ByNumbersData::currentColor() const {
    if (currentColorId < 0 || currentColorId >= GetUniqueColorsCount()) return Color32(255, 255, 255, 255);
    return _uniqueColors[static_cast<size_t>(currentColorId)];
}

// The map is ordered by key, so this is the lowest entry with layers left, or -1 when none has
// any.
int ByNumbersData::GetFirstAvailableColorId() const {
    for (const auto& [id, list] : _sameColorLayersIds)
        if (!list.empty()) return id;
    return -1;
}

// The reference is to the live list, from which ColorLayerId erases; copy it before colouring
// layers in a loop over it.
const std::vector<int>& ByNumbersData::GetCurrentLayersById(int id) const {
    auto it = _sameColorLayersIds.find(id);
    return it == _sameColorLayersIds.end() ? kNoLayers : it->second;
}

std::vector<int> ByNumbersData::GetLayersIdsById(int id) const {
    std::vector<int> ids;
    for (size_t i = 0; i < _layersMap.size(); ++i)
        if (_layersMap[i] == id) ids.push_back(static_cast<int>(i));
    return ids;
}

std::vector<const VectorLayer*> ByNumbersData::GetLayersById(const std::vector<VectorLayer>& layers, int id) const {
    std::vector<const VectorLayer*> out;
    for (int i : GetCurrentLayersById(id))
        if (i >= 0 && static_cast<size_t>(i) < layers.size()) out.push_back(&layers[static_cast<size_t>(i)]);
    return out;
}

// Gives the layer's position when layers are sorted by palette entry and then by index. With a map
// of 1, 0, 1, 0 the order is 1, 3, 0, 2, so layer 0 yields 2. A layer without an entry yields -1.
int ByNumbersData::GetIndexByLayerId(int layerId) const {
    int index = 0;
    for (int c = 0; c < GetUniqueColorsCount(); ++c) {
        for (int i : GetLayersIdsById(c)) {
            if (i == layerId) return index;
            ++index;
        }
    }
    return -1;
}

std::vector<Color32> ByNumbersData::GetCompletedColors() const {
    std::vector<Color32> colors;
    const auto& state = _preservationData.layersState;
    colors.reserve(state.size());
    for (size_t i = 0; i < state.size(); ++i)
        colors.push_back(state[i] && i < svgColors.size() ? svgColors[i] : Color32(255, 255, 255, 255));
    return colors;
}

bool ByNumbersData::IsLayerColored(int layerId) const {
    const auto& state = _preservationData.layersState;
    // An index outside the state reads as coloured, so layers beyond the active ones never look
    // open.
    if (layerId < 0 || static_cast<size_t>(layerId) >= state.size()) return true;
    return state[static_cast<size_t>(layerId)];
}

// Accepts a layer only while it is open in the selected entry, so a wrong colour or a second tap
// returns false and changes nothing. The -1 makes the state assign the next tap number.
bool ByNumbersData::DoColorLayerId(int layerId, Vector2 tapPosition) {
    const auto& current = GetCurrentLayers();
    if (std::find(current.begin(), current.end(), layerId) == current.end()) return false;
    ColorLayerId(layerId, tapPosition, currentColorId, -1);
    return true;
}

void ByNumbersData::ColorLayerId(int layerId, Vector2 tapPosition, int colorId, int tapId) {
    if (layerId < 0 || layerId >= activeLayersCount) return;
    auto it = _sameColorLayersIds.find(colorId);
    if (it == _sameColorLayersIds.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), layerId);
    // A layer is counted once, by the entry whose list held it.
    if (at == list.end()) return;
    _progress.IncrementProgress(colorId, _layersWeights[static_cast<size_t>(layerId)]);
    list.erase(at);
    _preservationData.MarkAsColored(layerId, tapPosition, tapId);
}

// Looks for the entry whose open list holds the layer, whatever colour is selected, and returns
// it, or -1 if the layer is open nowhere. It returns straight after colouring, since that changes
// the list just searched.
int ByNumbersData::UpdateColorLayerId(int layerId, Vector2 tapPosition, int tapId) {
    for (const auto& [id, list] : _sameColorLayersIds)
        if (std::find(list.begin(), list.end(), layerId) != list.end()) {
            const int entry = id;
            ColorLayerId(layerId, tapPosition, entry, tapId);
            return entry;
        }
    return -1;
}

bool ByNumbersData::IsColoringComplete() const {
    for (const auto& [id, list] : _sameColorLayersIds)
        if (!list.empty()) return false;
    return true;
}

int ByNumbersData::GetProgress() const {
    if (_preservationData.IsEmpty()) return 0;
    if (IsColoringComplete()) return 100;
    const float p = overallProgress() * 100.0f;
    // Has to precede the cast, because converting a NaN or infinite float to int is undefined.
    if (!std::isfinite(p)) return 1;
    return std::clamp(static_cast<int>(p), 1, 99);
}

std::optional<ByNumbersPreservationData> ByNumbersData::LoadCurrentData() {
    const std::string name = Utils::GameSessionData::Item ? Utils::GameSessionData::Item->itemName : std::string();
    if (!Struct::Vindel::Categories::IsSafeName(name)) return std::nullopt;
    return ByNumbersPreservationData::Load(Utils::Pathes::GetPathToDataByNumbers());
}

FileResult ByNumbersData::SaveCurrentData() {
    const std::string name = Utils::GameSessionData::Item ? Utils::GameSessionData::Item->itemName : std::string();
    // A name that fails IsSafeName ends the save here, before any folder, file or progress event.
    if (!Struct::Vindel::Categories::IsSafeName(name)) {
        FileResult refused{false, "the picture name \"" + name + "\" is not a safe file name"};
        LogError("By-numbers state not saved: " + refused.error);
        return refused;
    }
    const std::string folder = Utils::Pathes::GetPathToCurrentDirectory();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int percent = GetProgress();
    FileResult written = AtomicWrite(Utils::Pathes::GetPathToDataByNumbers(), _preservationData.ToJsonText());
    if (!written) LogError("By-numbers state not saved: " + written.error);
    Events::ProgressEvents::OnByNumbersProgressSaved(Utils::GameSessionData::CollectionId, name, percent);
    return written;
}

}  // namespace Tintora::Coloring
