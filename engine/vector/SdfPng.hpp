#pragma once
// Distance-field images as PNG files: an ordinary 8-bit grey PNG that any viewer shows, marked
// by a text chunk with keyword "tintora-sdf" and the text "spread=N" (N in pixels).
#include <string>
#include <string_view>

#include "engine/storage/FileIO.hpp"
#include "engine/vector/SdfImage.hpp"

namespace Engine {

struct SdfPngInfo {
    std::string error;  // empty when the bytes are a readable PNG
    int width = 0;
    int height = 0;
    bool isDistanceField = false;  // the "tintora-sdf" chunk is present
    float spread = 0;              // from that chunk
    bool ok() const { return error.empty(); }
};

std::string EncodeSdfPng(const SdfImage& image);
// Written atomically.
FileResult WriteSdfPng(const std::string& path, const SdfImage& image,
                       WriteDurability durability = WriteDurability::Synced);

// Reads the header and text chunks only (no pixel decoding).
SdfPngInfo ReadSdfPngInfo(std::string_view pngBytes);
SdfPngInfo ReadSdfPngInfoFile(const std::string& path);

}  // namespace Engine
