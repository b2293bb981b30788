#pragma once
// Draws the canvases after the cameras: camera canvases (by camera depth) first, then overlays,
// each in sorting order. A canvas's graphics are gathered in hierarchy order; consecutive ones
// sharing material, texture and clip rectangle become one draw. The batches are kept and made
// again only when something they show changed.
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/RenderDigest.hpp"

namespace Engine::UI {

class Canvas;

class UiRenderer {
public:
    static constexpr int kPassOrder = 1000;

    // The renderer pass.
    static void RenderCanvases();
    // What RenderCanvases would draw: each canvas's graphics, their meshes, tints, clips,
    // materials and textures.
    static void AddToDigest(RenderDigest& digest);
    // Draws one canvas unit (a root canvas, or a nested one that overrides sorting) now.
    static void RenderCanvas(Canvas* canvas);
    // The canvas units in the order they draw (the last draws on top): what a raycast walks
    // backwards.
    static std::vector<Canvas*> CanvasesInDrawOrder();
    // Whether a mask above `t` cuts the screen point away.
    static bool IsClippedAt(const Transform* t, Vector2 screenPoint);
    // Draw calls of the last RenderCanvases (tests, benchmarks).
    static int lastDrawCalls();
    // Batch rebuilds so far (tests, benchmarks).
    static uint64_t rebuildCount();
    // Drops what is kept for a canvas that is going away.
    static void Forget(const Canvas* canvas);
};

}  // namespace Engine::UI
