#pragma once
// Draws a picture offscreen into an image, the way the colouring screen lines it up: the view
// is the canvas, the regions in the chosen colours, the raster front (when a path is given) on
// top. For the studio's render command and for previews; needs a current GL context and leaves
// the bound framebuffer and viewport as they were.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/render/Image.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Engine {

enum class VectorColorsMode { Original, White, Random };

struct AssetImageOptions {
    uint32_t seed = 1;                   // for VectorColorsMode::Random
    bool transparentBackground = false;  // RGBA on transparent; otherwise RGB on white
    int supersample = 2;                 // drawn this many times larger, then averaged down (1..4)
};

struct AssetImageResult {
    Image image;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// `sizePx` is the longer side of the image; the other follows the canvas's aspect.
AssetImageResult RenderAssetToImage(const VectorAsset& asset, const std::string& rasterFrontPath, int sizePx,
                                    VectorColorsMode colors, const AssetImageOptions& options = {});

// "original", "white", "random".
bool ParseVectorColorsMode(std::string_view text, VectorColorsMode& mode);
// A bright, opaque colour that depends only on the seed and the layer index.
Color32 RandomLayerColor(uint32_t seed, int layer);

}  // namespace Engine
