#pragma once
// What a material samples: an image texture or a render target's colour.
#include <cstdint>
#include <string>

#include "engine/render/RenderDigest.hpp"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // For log lines: the file a texture came from, or what made it.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);

    // --- for materials ---
    // Binds the texture to the unit, uploading what changed; false when there is nothing to
    // sample (empty, destroyed, or the GPU refused it).
    bool Bind(int unit);
    // Counts changes of what the texture shows (pixels set, drawn into, sampler settings).
    uint64_t contentVersion() const { return contentVersion_; }

protected:
    void MarkContentChanged() { contentVersion_ = NextRenderSerial(); }
    Texture() = default;
    // Makes the GL texture or brings it up to date, with it bound to GL_TEXTURE_2D.
    virtual bool Prepare() = 0;
    // The current GL name for this context (0 when none was made in it); after this, a
    // subclass may make one with MakeHandle.
    unsigned handle();
    unsigned MakeHandle();
    void DeleteHandle();

    int width_ = 0;
    int height_ = 0;

private:
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    bool samplerDirty_ = true;
    uint64_t contentVersion_ = NextRenderSerial();
    unsigned handle_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace Engine
