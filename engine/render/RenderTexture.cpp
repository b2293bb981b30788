#include "engine/render/RenderTexture.hpp"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Window.hpp"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, bool depth) : depth_(depth) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    SetName("RenderTexture " + std::to_string(width_) + "x" + std::to_string(height_));
}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() { return framebuffer() != 0; }

void RenderTexture::Release() {
    if (generation_ == Window::contextGeneration()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    }
    framebuffer_ = depthBuffer_ = 0;
    generation_ = 0;
    DeleteHandle();
}

unsigned RenderTexture::framebuffer() {
    if (generation_ == Window::contextGeneration() && framebuffer_) return framebuffer_;
    framebuffer_ = depthBuffer_ = 0;  // from a context that is gone
    generation_ = Window::contextGeneration();
    if (width_ <= 0 || height_ <= 0) return 0;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    unsigned color = handle() ? handle() : MakeHandle();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth_) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("RenderTexture " + std::to_string(width_) + "x" + std::to_string(height_) +
                 ": the framebuffer is incomplete (status " + std::to_string(status) + ")");
        Release();
        return 0;
    }
    return framebuffer_;
}

bool RenderTexture::Prepare() {
    if (!framebuffer()) return false;
    glBindTexture(GL_TEXTURE_2D, handle());
    return true;
}

bool RenderTexture::ReadRgba(int firstRow, int rows, uint8_t* out) {
    const GLuint fb = framebuffer();
    if (!fb || rows <= 0 || firstRow < 0 || firstRow + rows > height_) return false;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, firstRow, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, out);
    const bool ok = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

Image RenderTexture::ReadPixels() {
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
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
        const uint8_t* src = rgba + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        uint8_t* dst = img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 3;
        for (int x = 0; x < w; ++x, src += 4, dst += 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    return img;
}

}  // namespace Engine
