#pragma once
// Draws a frame into the default framebuffer: a clear, then the drawing passes registered by
// the modules that draw (cameras, UI, the vector renderer), lower order first.
//
// Each pass can also say what it would draw, as a digest. The main loop draws a frame only
// when the digest differs from the one of the frame on screen; everything else (updates,
// routines, tweens) runs every frame all the same.
#include <cstdint>
#include <functional>
#include <vector>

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
    // True while a frame is drawn whole: passes may not keep what they drew into targets
    // before (RenderFrame, or RenderFrameIfChanged with `force`).
    static bool drawingWhole();
    // True while a pass draws whose output on screen a later pass covers whole (an opaque
    // full-screen cover): it need only draw into targets. Never while a frame is drawn whole.
    static bool screenHidden();
    // What RenderFrame would draw now; with `regions`, also where on screen each part draws.
    static uint64_t FrameDigest(int width, int height);
    static uint64_t FrameDigest(int width, int height, std::vector<ScreenRegion>* regions);
    // While a frame is drawn: the framebuffer that stands for the screen (the window's, or the
    // copy of the last frame), and the part of it to draw, which clips [x0, x1) x [y0, y1);
    // false when nothing of that rectangle is to be drawn.
    static unsigned screenFramebuffer();
    static bool ClipToScreenPart(int& x0, int& y0, int& x1, int& y1);
    // Called by a pass before it draws the part of the frame whose region has `key`: false when
    // that part is to be left out, as a kept copy already holds it.
    static bool BeginPart(uint64_t key);
    // Draws the frame unless it would equal the last one drawn here; `force` draws anyway (a
    // resize, an exposed window, a new context, the automation driver). True when drawn.
    static bool RenderFrameIfChanged(int width, int height, bool force);
    // Frames drawn and frames left as they were by RenderFrameIfChanged.
    static uint64_t framesDrawn();
    static uint64_t framesSkipped();
    // Of the frames drawn, the mean share of the screen drawn again (1 when each was whole).
    static double screenShareDrawn();
    static void ResetFrameCounts();
};

}  // namespace Engine
