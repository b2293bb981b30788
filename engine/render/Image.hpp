#pragma once
// Pixels in memory: 8 bits a channel, rows from top to bottom, no padding between rows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                                   static_cast<size_t>(channels);
    }
};

}  // namespace Engine
