#pragma once
// A one-channel signed distance field of a picture's line art.
//
// Encoding: byte = 128 + 128 * d / spread, clamped to 0..255, where d is the signed distance
// in pixels from the pixel centre to the ink's edge (positive inside the ink). 128 (0.5) is
// the edge itself; 0 and 255 mean "spread pixels or more" outside and inside.
//
// Placement: `pixels` holds `height` rows of `width` bytes, the top row first. The longer side
// of the image spans the canvas's longer side (10 world units), so a sprite drawing it uses
// pixelsPerUnit = max(width, height) / 10 with its pivot at the centre and sits on the origin;
// it then lines up exactly with the picture's regions.
#include <cstdint>
#include <vector>

namespace Engine {

struct SdfImage {
    int width = 0;
    int height = 0;
    float spread = 16.0f;  // pixels of distance either side of the edge
    std::vector<uint8_t> pixels;

    float PixelsPerUnit() const { return static_cast<float>(width > height ? width : height) / 10.0f; }
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace Engine
