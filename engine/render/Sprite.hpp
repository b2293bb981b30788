#pragma once
// A rectangle of a texture placed in world units: its pixels per unit give its size, its pivot
// (normalised over the rectangle, (0.5, 0.5) is the centre) the point at its transform, and its
// border (pixels: left, bottom, right, top) the edges that keep their size when drawn sliced.
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

class Sprite {
public:
    // `rect` in texture pixels from the bottom left. Null without a texture or with an empty
    // rectangle or a pixels-per-unit not above zero.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    // rect size / pixels per unit.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    Sprite() = default;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace Engine
