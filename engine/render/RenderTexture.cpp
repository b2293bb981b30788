/*
 * Builds the GL objects of an offscreen target the first time they are needed and copies its
 * colour back to memory. Asking for the framebuffer is the gate: drawing, sampling and reading all
 * go through it, and it rebuilds everything when the context generation has changed. With
 * multisampling, drawing lands in a renderbuffer and a blit carries it into the texture, so
 * sampling and reading must resolve first. The unresolved flag spares that blit when nothing was
 * drawn since the last whole one.
 */
#include "engine/render/RenderTexture.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/GpuObjects.hpp"
#include "engine/render/Window.hpp"

namespace Engine {

// Touches no GL, so it needs no context. Negative sizes become 0, for which framebuffer() returns
// 0, and a sample count below 1 becomes 1.
RenderTexture::RenderTexture(int width, int height, bool depth, int samples)
    : depth_(depth), samples_(std::max(samples, 1)) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    SetName("RenderTexture " + std::to_string(width_) + "x" + std::to_string(height_));
}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() { return framebuffer() != 0; }

void RenderTexture::Release() {
    // GL names belong to the context that made them. After a change of context the same numbers
    // may name other objects, so they are then forgotten without being deleted.
    if (generation_ == Window::contextGeneration()) {
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
            GpuObjects::Deleted(GpuObjects::Kind::Target);
        }
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
        if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    }
    framebuffer_ = depthBuffer_ = resolveFramebuffer_ = colorBuffer_ = 0;
    unresolved_ = false;
    // With the names at 0 too, the next framebuffer() call builds the target again, so a released
    // target stays usable.
    generation_ = 0;
    DeleteHandle();
}

unsigned RenderTexture::framebuffer() {
    if (generation_ == Window::contextGeneration() && framebuffer_) return framebuffer_;
    framebuffer_ = depthBuffer_ = resolveFramebuffer_ = colorBuffer_ = 0;  // from a context that is gone
    unresolved_ = false;
    generation_ = Window::contextGeneration();
    if (width_ <= 0 || height_ <= 0) return 0;

    GLint previous = 0, previousRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    unsigned color = handle() ? handle() : MakeHandle();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps. Only level 0 is given storage here, and with
    // that filter the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &framebuffer_);
    if (framebuffer_) GpuObjects::Made(GpuObjects::Kind::Target);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLint maxSamples = 0;
    if (samples_ > 1) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the GL allows 4 gives 4. When one sample was asked for, the limit is not
    // queried and stays 0, so this gives 0 and the plain path below is taken.
    const int samples = std::min(samples_, static_cast<int>(maxSamples));
    if (samples > 1) {
        // Drawn into multisampled buffers; the texture gets the resolved picture.
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
        // No depth here: nothing is drawn with a depth test (Graphics::SetDrawState), and four
        // samples of it would cost as much memory as the colour.
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Both framebuffers must be complete; the drawing one's failure takes precedence in the
        // warning.
        if (status == GL_FRAMEBUFFER_COMPLETE) status = resolveStatus;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
        if (status == GL_FRAMEBUFFER_COMPLETE) return framebuffer_;
        LogWarning("RenderTexture " + std::to_string(width_) + "x" + std::to_string(height_) +
                   ": no multisampled framebuffer (status " + std::to_string(status) + "), drawing without");
        // Start over with plain buffers.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        framebuffer_ = depthBuffer_ = resolveFramebuffer_ = colorBuffer_ = 0;
        // Remembered, so a rebuild in a later context goes straight to plain buffers, and
        // samples() reports 1 from here on.
        samples_ = 1;
        // Takes the place of the framebuffer already counted in GpuObjects, so the count is left
        // alone.
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth_) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's bindings return before the status is judged, so success and failure both leave
    // them as they were.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("RenderTexture " + std::to_string(width_) + "x" + std::to_string(height_) +
                 ": the framebuffer is incomplete (status " + std::to_string(status) + ")");
        // Clears the partly built objects, so a later call tries again from the start.
        Release();
        return 0;
    }
    return framebuffer_;
}

// Callers run framebuffer() first, so that the names used here belong to the current context.
// Reading a 100-row target as rows 0 to 50 and then 50 to 100 blits twice and leaves the flag set;
// the next Prepare() then blits the whole.
bool RenderTexture::Resolve(int y0, int y1) {
    if (!resolveFramebuffer_) return true;
    const bool whole = y0 <= 0 && y1 >= height_;
    // A part is always copied: cheap, and never a band missed.
    if (whole && !unresolved_) return true;
    GLint previousRead = 0, previousDraw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor test also limits blits; left on, it would keep pixels outside its box from
    // reaching the texture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Source and destination rectangles are identical because OpenGL ES requires that when
    // resolving a multisampled buffer.
    glBlitFramebuffer(0, y0, width_, y1, 0, y0, width_, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    if (scissorWasOn) glEnable(GL_SCISSOR_TEST);
    // A part read back leaves the rest for its own read.
    if (whole) unresolved_ = false;
    return true;
}

bool RenderTexture::Prepare() {
    if (!framebuffer()) return false;
    Resolve(0, height_);
    glBindTexture(GL_TEXTURE_2D, handle());
    return true;
}

bool RenderTexture::ReadRgba(int firstRow, int rows, uint8_t* out) {
    if (!framebuffer() || rows <= 0 || firstRow < 0 || firstRow + rows > height_) return false;
    Resolve(firstRow, firstRow + rows);
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is read when it
    // exists.
    const GLuint fb = resolveFramebuffer_ ? resolveFramebuffer_ : framebuffer_;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    // An RGBA row is width * 4 bytes, already a multiple of 4, so rows are packed into `out`
    // without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Clears errors left by earlier calls, so the check below reflects this read alone.
    while (glGetError() != GL_NO_ERROR) {}
    glReadPixels(0, firstRow, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, out);
    const bool ok = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

Image RenderTexture::ReadPixels() {
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // A target of zero size ends here too, since it has no framebuffer, and gives an empty image.
    if (!ReadRgba(0, height_, rgba.data())) return {};
    return RgbFromGl(rgba.data(), width_, height_);
}

Image RenderTexture::RgbFromGl(const uint8_t* rgba, int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.channels = 3;
    img.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int y = 0; y < h; ++y) {
        // Flips the rows: with h = 3, output row 0 comes from GL row 2 and output row 2 from GL
        // row 0.
        const uint8_t* src = rgba + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        uint8_t* dst = img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 3;
        for (int x = 0; x < w; ++x, src += 4, dst += 3) {
            // Alpha is dropped without being multiplied in, so a transparent pixel keeps its
            // stored colour.
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    return img;
}

}  // namespace Engine
