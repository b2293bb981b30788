#pragma once
// What a colouring keeps per active layer: the order number of the tap that coloured it (-1:
// not coloured) and where that tap was.
#include <vector>

#include "engine/core/Math.hpp"

namespace Tintora::Coloring {

class ColoringPreservationData {
public:
    std::vector<int> tapId;
    std::vector<Engine::Vector2> tapPosition;

    virtual ~ColoringPreservationData() = default;

    // A negative tapId takes the next order number; a given one moves the counter past the
    // largest. Out-of-range layers are ignored.
    virtual void MarkAsColored(int layerId, Engine::Vector2 position, int tapId);
    // The counter becomes one more than the largest tap id (taken as at least 0).
    void GetMaxTapId();
    int ColoredLayersCount() const { return _coloredLayersCount; }

protected:
    int _coloredLayersCount = 0;
};

}  // namespace Tintora::Coloring
