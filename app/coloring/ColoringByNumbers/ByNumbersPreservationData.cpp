/*
 * Keeps a coloured flag per layer beside the tap ids and positions, and converts the whole record
 * to and from JSON. The three arrays share the layer index, so they need equal lengths.
 */
#include "app/coloring/ColoringByNumbers/ByNumbersPreservationData.hpp"

#include <algorithm>

#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Coloring {

ByNumbersPreservationData::ByNumbersPreservationData(int version, int layersCount) : apiVersion(version) {
    const size_t n = static_cast<size_t>(std::max(layersCount, 0));
    // An id of -1 marks a layer with no tap, and a negative layer count gives empty arrays.
    tapId.assign(n, -1);
    tapPosition.assign(n, Engine::Vector2());
    layersState.assign(n, false);
}

void ByNumbersPreservationData::MarkAsColored(int layerId, Engine::Vector2 position, int id) {
    if (layerId < 0 || layerId >= static_cast<int>(layersState.size())) return;
    layersState[static_cast<size_t>(layerId)] = true;
    ColoringPreservationData::MarkAsColored(layerId, position, id);
}

bool ByNumbersPreservationData::IsEmpty() const {
    for (bool s : layersState)
        if (s) return false;
    return true;
}

bool ByNumbersPreservationData::IsFinished() const {
    for (bool s : layersState)
        if (!s) return false;
    // With no layers at all, both this and IsEmpty return true.
    return true;
}

std::string ByNumbersPreservationData::ToJsonText() const { return Engine::ToJsonString(*this); }

Engine::ParseResult ByNumbersPreservationData::FromJsonText(std::string_view text) {
    // Parsing goes into a separate object, so a failed read leaves the current data untouched.
    ByNumbersPreservationData read;
    Engine::ParseResult r = Engine::FromJsonString(text, read);
    if (r.status != Engine::ParseStatus::Ok) return r;
    const size_t n = read.layersState.size();
    // The layer flags set the length: three flags with one tap id gain two entries of -1.
    read.tapId.resize(n, -1);
    read.tapPosition.resize(n, Engine::Vector2());
    read.GetMaxTapId();
    *this = std::move(read);
    return r;
}

}  // namespace Tintora::Coloring
