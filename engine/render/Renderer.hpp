#pragma once
// Draws a frame into the default framebuffer: a clear, then the drawing passes registered by
// the modules that draw (cameras, UI, the vector renderer), lower order first.
#include <functional>

#include "engine/core/Math.hpp"

namespace Engine {

class Renderer {
public:
    static int AddPass(std::function<void()> draw, int order = 0);
    static void RemovePass(int id);

    static Color clearColor();
    static void SetClearColor(Color color);

    // The GL context must be current; width and height are the drawable size in pixels.
    static void RenderFrame(int width, int height);
};

}  // namespace Engine
