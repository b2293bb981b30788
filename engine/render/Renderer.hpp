#pragma once
// Draws a frame into the default framebuffer: a clear, then the drawing passes registered by
// the modules that draw (cameras, UI, the vector renderer), lower order first.
//
// Each pass can also say what it would draw, as a digest. The main loop draws a frame only
// when the digest differs from the one of the frame on screen; everything else (updates,
// routines, tweens) runs every frame all the same.
#include <cstdint>
#include <functional>

#include "engine/core/Math.hpp"
#include "engine/render/RenderDigest.hpp"

namespace Engine {

class Renderer {
public:
    using DigestFunction = std::function<void(RenderDigest&)>;
    // A pass without a digest function counts as changing every frame.
    static int AddPass(std::function<void()> draw, int order = 0, DigestFunction digest = {});
    static void RemovePass(int id);

    static Color clearColor();
    static void SetClearColor(Color color);

    // The GL context must be current; width and height are the drawable size in pixels.
    static void RenderFrame(int width, int height);
    // What RenderFrame would draw now.
    static uint64_t FrameDigest(int width, int height);
    // Draws the frame unless it would equal the last one drawn here; `force` draws anyway (a
    // resize, an exposed window, a new context, the automation driver). True when drawn.
    static bool RenderFrameIfChanged(int width, int height, bool force);
    // Frames drawn and frames left as they were by RenderFrameIfChanged.
    static uint64_t framesDrawn();
    static uint64_t framesSkipped();
    static void ResetFrameCounts();
};

}  // namespace Engine
