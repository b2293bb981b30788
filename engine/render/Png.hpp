#pragma once
// PNG encoding of images in memory.
#include <string>

#include "engine/render/Image.hpp"

namespace Engine {

class Png {
public:
    // The PNG file's bytes; empty when the image is empty or malformed.
    static std::string Encode(const Image& image);
};

}  // namespace Engine
