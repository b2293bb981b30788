#include "engine/render/Png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace Engine {

std::string Png::Encode(const Image& image) {
    if (image.empty() || image.channels < 1 || image.channels > 4) return {};
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                      static_cast<size_t>(image.channels);
    if (image.pixels.size() < expected) return {};
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    int ok = stbi_write_png_to_func(append, &out, image.width, image.height, image.channels, image.pixels.data(),
                                    image.width * image.channels);
    if (!ok) out.clear();
    return out;
}

}  // namespace Engine
