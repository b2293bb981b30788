#pragma once
// The app's window with its OpenGL ES 3.0 context, through SDL. Sizes come in two units:
// window coordinates (what SDL's mouse events use) and drawable pixels (what GL draws into and
// what the engine calls screen pixels); they differ on high-DPI displays.
#include <cstdint>
#include <string>

#include "engine/render/Image.hpp"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string title = "Tintora";
    int width = 540;  // window coordinates
    int height = 960;
    // SDL's offscreen driver: no display needed, GL through EGL.
    bool headless = false;
    // Multisampling of the window's framebuffer (edges blend their colours); 1 for none. When
    // the GL cannot give it, the window opens without. A software rasteriser (llvmpipe) pays
    // for every sample of every frame, two to three times the frame, so there it is used only
    // when asked for as well.
    int samples = 1;
    bool multisampleInSoftware = false;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video, opens the window and makes its context current. On failure `error`
    // says why and nothing is left open.
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    // Re-reads both sizes (after a resize) and reports the drawable size to Screen.
    void RefreshSize();
    void Present();
    // The default framebuffer as drawn so far this frame (call before Present), RGB.
    Image ReadPixels() const;
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)", for the start-up log.
    std::string Describe() const;

    // Changes whenever a context is made or closed. GL objects remember the generation they
    // were made in: an older one means their context is gone, so they are made afresh instead
    // of being used or deleted.
    static uint64_t contextGeneration();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    uint32_t id_ = 0;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    // The fence after the last presented frame (a GLsync), and the context it belongs to.
    void* frameFence_ = nullptr;
    uint64_t fenceGeneration_ = 0;
    static constexpr uint64_t FrameFenceTimeoutNs = 1'000'000'000;
};

}  // namespace Engine
