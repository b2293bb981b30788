#pragma once
// PNG encoding and decoding of images in memory, and encoding on a worker thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Image.hpp"

namespace Engine {

class Png {
public:
    // The PNG file's bytes; empty when the image is empty or malformed.
    static std::string Encode(const Image& image);
    // Any image stb_image reads (PNG, JPEG, ...), as RGBA with rows top to bottom. On failure
    // `out` is empty and `error` says why.
    static bool Decode(std::string_view bytes, Image& out, std::string& error);

    // Encodes on the worker thread; `done` runs on the main thread at the start of a frame
    // (through MainThread::Post) with the bytes, empty when the image could not be encoded.
    static void EncodeAsync(Image image, std::function<void(std::string png)> done);
    // Runs `work` on the same worker, in turn with the encodes (it may encode and write a
    // file there), then `done` on the main thread; WaitForEncodes waits for it too.
    static void RunOnEncoder(std::function<void()> work, std::function<void()> done);
    // Encodes queued or running.
    static int pendingEncodes();
    // Blocks until every queued encode has posted its result (quitting, tests).
    static void WaitForEncodes();
};

}  // namespace Engine
