/*
 * Turns encoded image bytes into tightly packed RGBA8 pixels through stb_image. DecodeImageRGBA
 * runs ReadImageSize first, so the size claimed by the header is checked before memory for the
 * pixels is taken, while Png::Decode goes straight to the decoder. Both reset the output at the
 * start, copy the decoder's buffer into it and free that buffer.
 */
#include "engine/render/ImageDecode.hpp"

#include "engine/render/Png.hpp"

#include <climits>
#include <cstring>

// The only place the decoder is compiled; its symbols stay private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Engine {

bool ReadImageSize(std::string_view bytes, int& width, int& height, std::string& error) {
    width = height = 0;
    if (bytes.empty()) {
        error = "The image is empty";
        return false;
    }
    // The decoder takes its length as an int, so a longer input would wrap in the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "The image file is too large";
        return false;
    }
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                               &n)) {
        error = std::string("Not a readable image: ") + stbi_failure_reason();
        return false;
    }
    // The product is taken in 64 bits, since 65536 x 65536 would overflow an int. 8192 x 8192 just
    // passes; one more column is refused.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxDecodedPixels) {
        error = "The image is too large: " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool DecodeImageRGBA(std::string_view bytes, Image& out, std::string& error) {
    out = Image{};
    int w = 0, h = 0, n = 0;
    if (!ReadImageSize(bytes, w, h, error)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    // The 4 asks for RGBA whatever the file holds; n receives the file's own channel count, which
    // is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &n, 4);
    if (!pixels) {
        error = std::string("Could not decode the image: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

// Nothing here tests for PNG: any format the compiled decoder recognises is accepted.
bool Png::Decode(std::string_view bytes, Image& out, std::string& error) {
    out = Image{};
    if (bytes.empty()) {
        error = "no data";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "too large";
        return false;
    }
    int w = 0, h = 0, n = 0;
    const auto* input = reinterpret_cast<const stbi_uc*>(bytes.data());
    stbi_uc* data = stbi_load_from_memory(input, static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown format";
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = 4;
    // The size is multiplied as size_t because 32768 x 32768 x 4 bytes no longer fits an int.
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace Engine
