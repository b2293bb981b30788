#pragma once
// Per-layer overlay parameters as a float texture for the batch shader: 4 RGBA32F texels per
// layer (first colour, second colour, (tap u, tap v, dissolve, shown), main colour), 256 layers
// a row. Only the rows changed since the last draw are uploaded.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace Tintora::Coloring {

class OverlayParamsTexture : public Engine::Texture {
public:
    static constexpr int kLayersPerRow = 256;
    static constexpr int kTexelsPerLayer = 4;

    explicit OverlayParamsTexture(int layerCount = 0);
    ~OverlayParamsTexture() override;

    int layerCount() const { return count_; }
    void Reset(int layerCount);
    // Texel k (0..3) of a layer; out-of-range indices are ignored.
    void Set(int layer, int k, Engine::Vector4 value);
    Engine::Vector4 Get(int layer, int k) const;

protected:
    bool Prepare() override;

private:
    std::vector<float> data_;
    int count_ = 0;
    int dirtyLowRow_ = 1, dirtyHighRow_ = 0;
    bool whole_ = true;
};

}  // namespace Tintora::Coloring
