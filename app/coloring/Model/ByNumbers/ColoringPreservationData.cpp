/*
 * Records the taps and hands out their order numbers from a counter that GetMaxTapId can rebuild
 * from the stored ids.
 */
#include "app/coloring/Model/ByNumbers/ColoringPreservationData.hpp"

#include <algorithm>

namespace Tintora::Coloring {

void ColoringPreservationData::MarkAsColored(int layerId, Engine::Vector2 position, int id) {
    if (layerId < 0 || layerId >= static_cast<int>(tapId.size()) || layerId >= static_cast<int>(tapPosition.size()))
        return;
    tapPosition[static_cast<size_t>(layerId)] = position;
    // On a fresh state the first automatic tap gets 0 and the next 1; a given id of 7 then moves
    // the counter to 8.
    tapId[static_cast<size_t>(layerId)] = id < 0 ? _coloredLayersCount : id;
    if (id < 0)
        ++_coloredLayersCount;
    else
        GetMaxTapId();
}

void ColoringPreservationData::GetMaxTapId() {
    int largest = 0;
    for (int id : tapId) largest = std::max(largest, id);
    _coloredLayersCount = largest + 1;
}

}  // namespace Tintora::Coloring
