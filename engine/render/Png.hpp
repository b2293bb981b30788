#pragma once
// PNG encoding and decoding of images in memory, and encoding on the encoder's work queue.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.hpp"

namespace Engine {

// A tEXt chunk: keyword of 1 to 79 printable Latin-1 characters, text without NUL.
struct PngText {
    std::string keyword;
    std::string text;
};

struct PngEncodeOptions {
    std::vector<PngText> text;  // written between the header and the pixels
    int threads = 0;            // 0: as many as the image's size makes worth it
};

class Png {
public:
    // The PNG file's bytes; empty when the image is empty or malformed.
    static std::string Encode(const Image& image);
    static std::string Encode(const Image& image, const PngEncodeOptions& options);
    // `pixels` holds `height` rows of `width` * `channels` bytes (1 grey, 2 grey and alpha, 3 RGB,
    // 4 RGBA), the top row first.
    static std::string Encode(const uint8_t* pixels, int width, int height, int channels,
                              const PngEncodeOptions& options = {});
    // Any image stb_image reads (PNG, JPEG, ...), as RGBA with rows top to bottom. On failure
    // `out` is empty and `error` says why.
    static bool Decode(std::string_view bytes, Image& out, std::string& error);

    // Encodes on the encoder's queue; `done` runs on the main thread at the start of a frame
    // (through MainThread::Post) with the bytes, empty when the image could not be encoded.
    static void EncodeAsync(Image image, std::function<void(std::string png)> done);
    // Runs `work` on the same queue, in turn with the encodes (it may encode and write a
    // file there), then `done` on the main thread; WaitForEncodes waits for it too.
    static void RunOnEncoder(std::function<void()> work, std::function<void()> done);
    // Encodes queued or running.
    static int pendingEncodes();
    // Blocks until every queued encode has posted its result (quitting, tests).
    static void WaitForEncodes();
};

}  // namespace Engine
