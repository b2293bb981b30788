#pragma once
// An offscreen target: an RGBA8 colour texture, optionally with a depth buffer. Cameras draw
// into it; ReadPixels brings the colour back. The content does not survive a new GL context.
//
// With samples above 1 it is drawn multisampled (edges blend their colours, as on a screen
// with antialiasing) and resolved into the texture before it is sampled or read.
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool depth = false, int samples = 1);
    ~RenderTexture() override;

    bool hasDepth() const { return depth_; }
    // Asked for; what the GL gives may be fewer (1 where it has no multisampling).
    int samples() const { return samples_; }

    // Makes the GPU objects now (first use makes them otherwise); false when that fails.
    bool Create();
    void Release();

    // --- for cameras ---
    // The framebuffer, made on demand; 0 when it cannot be made.
    unsigned framebuffer();
    // Something was drawn into it: what samples it shows something new.
    void MarkDrawnInto() {
        MarkContentChanged();
        unresolved_ = true;
    }

    // The colour as 24-bit RGB with rows top to bottom; empty when nothing can be read.
    Image ReadPixels();
    // Rows [firstRow, firstRow + rows) as GL gives them (RGBA, bottom to top) into `out`, which
    // holds width * rows * 4 bytes; false when nothing could be read.
    bool ReadRgba(int firstRow, int rows, uint8_t* out);
    // GL's RGBA rows, bottom to top, as 24-bit RGB rows, top to bottom.
    static Image RgbFromGl(const uint8_t* rgba, int width, int height);

protected:
    bool Prepare() override;

private:
    // The multisampled drawing into the texture's own framebuffer, rows [y0, y1).
    bool Resolve(int y0, int y1);
    bool depth_;
    int samples_;
    unsigned framebuffer_ = 0;  // what cameras draw into (the multisampled one when there is one)
    unsigned depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0;  // the texture's, when drawing is multisampled
    unsigned colorBuffer_ = 0;         // multisampled colour
    bool unresolved_ = false;
    uint64_t generation_ = 0;
};

}  // namespace Engine
