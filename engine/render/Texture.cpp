/*
 * Manages the GL name and sampler state common to all textures, while the subclass supplies the
 * pixels through Prepare. Bind selects the unit, lets Prepare bind the texture, then applies
 * filter and wrap if they changed. A name counts only in the context generation it was made in.
 */
#include "engine/render/Texture.hpp"

#include <GLES3/gl3.h>

#include "engine/render/GpuObjects.hpp"
#include "engine/render/Window.hpp"

namespace Engine {

Texture::~Texture() { DeleteHandle(); }

void Texture::SetFilterMode(FilterMode mode) {
    if (filter_ != mode) samplerDirty_ = true, MarkContentChanged();
    filter_ = mode;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (wrap_ != mode) samplerDirty_ = true, MarkContentChanged();
    wrap_ = mode;
}

unsigned Texture::handle() {
    if (generation_ != Window::contextGeneration()) {
        // Forgotten without a delete: the old context took the texture with it.
        handle_ = 0;
        generation_ = Window::contextGeneration();
    }
    return handle_;
}

unsigned Texture::MakeHandle() {
    if (!handle()) {
        glGenTextures(1, &handle_);
        if (handle_) GpuObjects::Made(GpuObjects::Kind::Texture);
        // A new GL texture starts with default sampler state, so Bind must set ours again.
        samplerDirty_ = true;
    }
    return handle_;
}

void Texture::DeleteHandle() {
    if (handle_ && generation_ == Window::contextGeneration()) {
        glDeleteTextures(1, &handle_);
        GpuObjects::Deleted(GpuObjects::Kind::Texture);
    }
    handle_ = 0;
}

bool Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!Prepare()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    // This has to follow Prepare, because glTexParameteri acts on the texture then bound.
    if (samplerDirty_) {
        const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        samplerDirty_ = false;
    }
    return true;
}

}  // namespace Engine
