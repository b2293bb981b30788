#pragma once
// Number moves as records; nothing in the tool reads or writes them yet.
#include <cstdint>
#include <vector>

namespace Tintora::Preprocessing {

struct SwappedLayer {
    int32_t from = 0;
    int32_t to = 0;
    SwappedLayer() = default;
    SwappedLayer(int32_t f, int32_t t) : from(f), to(t) {}
};

struct SwappedLayers {
    std::vector<SwappedLayer> layers;
};

}  // namespace Tintora::Preprocessing
