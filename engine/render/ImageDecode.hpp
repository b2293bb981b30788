#pragma once
// Image file bytes (PNG, JPEG, ...) to RGBA8 pixels in memory, with a size check for images
// that come from elsewhere; Png::Decode is the same decoder without it.
#include <string>
#include <string_view>

#include "engine/render/Image.hpp"

namespace Engine {

// Largest image accepted, in pixels, so a tiny file cannot claim gigabytes.
constexpr long long kMaxDecodedPixels = 8192ll * 8192ll;

// On success `out` holds 4 channels, rows top to bottom; on failure `error` says why.
bool DecodeImageRGBA(std::string_view bytes, Image& out, std::string& error);
// Reads only the header: the size the image would decode to, with the same size check.
bool ReadImageSize(std::string_view bytes, int& width, int& height, std::string& error);

}  // namespace Engine
