#include "engine/render/Window.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

#include "engine/core/Application.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// SDL_Quit unloads Mesa's driver, and memory its globals still held then reads as leaked, with
// code LeakSanitizer can no longer name. Sanitizer builds keep every library loaded at context
// creation until exit, so that only real leaks are reported.
// libdbus (SDL's screen-saver inhibition on a desktop) keeps a buffer to the end by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {
void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
}  // namespace
#endif

namespace Engine {
namespace {
uint64_t gContextGeneration = 1;

bool IsSoftwareRenderer() {
    const GLubyte* r = glGetString(GL_RENDERER);
    if (!r) return false;
    const std::string name(reinterpret_cast<const char*>(r));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}
}  // namespace

uint64_t Window::contextGeneration() { return gContextGeneration; }

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings, std::string& error) {
    Close();
    if (settings.width <= 0 || settings.height <= 0) {
        error = "window size must be positive";
        return false;
    }
    if (settings.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // One GL path for X11, Wayland and offscreen alike.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Everything is drawn in order without depth or stencil tests: no such buffers to keep.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool multisample = settings.samples > 1;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? settings.samples : 0);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (multisample && (!window_ || !context_)) {
        // No multisampled framebuffer here: the ordinary one.
        if (window_) SDL_DestroyWindow(window_);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    }
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        Close();
        return false;
    }
    if (!context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        Close();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        error = std::string("cannot use the OpenGL ES context: ") + SDL_GetError();
        Close();
        return false;
    }
#if defined(__SANITIZE_ADDRESS__)
    KeepLoadedLibraries();
#endif
    if (multisample && !settings.multisampleInSoftware && IsSoftwareRenderer()) {
        WindowSettings plain = settings;
        plain.samples = 1;
        return Open(plain, error);
    }
    ++gContextGeneration;
    // The loop paces itself; waiting for vertical sync as well would halve the rate.
    SDL_GL_SetSwapInterval(0);
    id_ = SDL_GetWindowID(window_);
    RefreshSize();
    return true;
}

void Window::Close() {
    if (context_) {
        if (frameFence_ && fenceGeneration_ == gContextGeneration) glDeleteSync(static_cast<GLsync>(frameFence_));
        frameFence_ = nullptr;
        ++gContextGeneration;
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
    id_ = 0;
    width_ = height_ = drawableWidth_ = drawableHeight_ = 0;
}

void Window::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    float dpi = 160.0f;
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) dpi = ddpi;
    Screen::SetSize(drawableWidth_, drawableHeight_, dpi);
}

void Window::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    // At most one frame in flight. Nothing else holds the loop back from the GL (no vertical
    // sync, and offscreen none at all), and a software rasteriser that falls behind — a busy
    // machine — queues frame after frame, each holding its binned draws (tens of MB a frame).
    auto* previous = static_cast<GLsync>(frameFence_);
    frameFence_ = nullptr;
    if (previous && fenceGeneration_ == gContextGeneration) {
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, FrameFenceTimeoutNs);
        glDeleteSync(previous);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    fenceGeneration_ = gContextGeneration;
}

Image Window::ReadPixels() const {
    Image img;
    if (!window_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return img;
    const int w = drawableWidth_, h = drawableHeight_;
    // RGBA is the one read format every GLES 3 implementation must accept.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return img;
    img.width = w;
    img.height = h;
    img.channels = 3;
    img.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // GL's rows run bottom to top; images run top to bottom.
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        uint8_t* dst = img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 3;
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return img;
}

std::string Window::Describe() const {
    if (!context_) return "no OpenGL context";
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return str(GL_VERSION) + " (" + str(GL_RENDERER) + ")" +
           (samples > 1 ? ", " + std::to_string(samples) + "x multisampled" : "");
}

}  // namespace Engine
