/*
 * Holds the layer parameters in an array in memory and brings them to GL only when Prepare runs.
 * Set writes into the array and widens one range of dirty rows; Prepare uploads that range, or the
 * whole array after a Reset or for a fresh handle. A low row above the high row (1 and 0) means
 * that nothing is dirty.
 */
#include "app/coloring/View/OverlayParamsTexture.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Tintora::Coloring {

OverlayParamsTexture::OverlayParamsTexture(int layerCount) {
    SetName("OverlayParams");
    SetFilterMode(Engine::FilterMode::Point);  // float textures are not filterable
    Reset(layerCount);
}

OverlayParamsTexture::~OverlayParamsTexture() = default;

void OverlayParamsTexture::Reset(int layerCount) {
    count_ = std::max(layerCount, 0);
    width_ = kLayersPerRow * kTexelsPerLayer;
    // Rounded up: 300 layers give (300 + 255) / 256 = 2 rows. Zero layers still get one row, so
    // the texture is never empty.
    height_ = std::max(1, (count_ + kLayersPerRow - 1) / kLayersPerRow);
    data_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f);
    whole_ = true;
    dirtyLowRow_ = 1;
    dirtyHighRow_ = 0;
    DeleteHandle();
    MarkContentChanged();
}

void OverlayParamsTexture::Set(int layer, int k, Engine::Vector4 v) {
    if (layer < 0 || layer >= count_ || k < 0 || k >= kTexelsPerLayer) return;
    // Four floats a texel: layer 300, texel 2 starts at (1200 + 2) * 4 = 4808.
    float* d = data_.data() + (static_cast<size_t>(layer) * kTexelsPerLayer + static_cast<size_t>(k)) * 4;
    if (d[0] == v.x && d[1] == v.y && d[2] == v.z && d[3] == v.w) return;
    d[0] = v.x, d[1] = v.y, d[2] = v.z, d[3] = v.w;
    MarkContentChanged();
    const int row = layer / kLayersPerRow;
    if (dirtyLowRow_ > dirtyHighRow_) {
        dirtyLowRow_ = dirtyHighRow_ = row;
    } else {
        // One range covers all changes: rows 2 and 9 upload as eight rows, the unchanged ones
        // between included.
        dirtyLowRow_ = std::min(dirtyLowRow_, row);
        dirtyHighRow_ = std::max(dirtyHighRow_, row);
    }
}

Engine::Vector4 OverlayParamsTexture::Get(int layer, int k) const {
    if (layer < 0 || layer >= count_ || k < 0 || k >= kTexelsPerLayer) return {};
    const float* d = data_.data() + (static_cast<size_t>(layer) * kTexelsPerLayer + static_cast<size_t>(k)) * 4;
    return {d[0], d[1], d[2], d[3]};
}

bool OverlayParamsTexture::Prepare() {
    const bool fresh = handle() == 0;
    // On failure the dirty state stays as it is, so the next call still uploads everything due.
    if (fresh && !MakeHandle()) return false;
    glBindTexture(GL_TEXTURE_2D, handle());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fresh || whole_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width_, height_, 0, GL_RGBA, GL_FLOAT, data_.data());
    } else if (dirtyLowRow_ <= dirtyHighRow_) {
        // Dirty rows go up at full width, so they lie in one unbroken stretch of the array.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyLowRow_, width_, dirtyHighRow_ - dirtyLowRow_ + 1, GL_RGBA, GL_FLOAT,
                        data_.data() + static_cast<size_t>(dirtyLowRow_) * static_cast<size_t>(width_) * 4);
    }
    whole_ = false;
    dirtyLowRow_ = 1;
    dirtyHighRow_ = 0;
    return true;
}

}  // namespace Tintora::Coloring
