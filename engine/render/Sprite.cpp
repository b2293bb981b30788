/*
 * Checks and stores what describes a sprite; no setters exist, so a different rectangle or pivot
 * needs a new sprite.
 */
#include "engine/render/Sprite.hpp"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    // Written as !(x > 0) so that NaN is refused too.
    if (!texture || !(rect.width > 0.0f) || !(rect.height > 0.0f) || !(pixelsPerUnit > 0.0f)) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    // A negative border counts as none.
    s->border_ = {std::max(border.x, 0.0f), std::max(border.y, 0.0f), std::max(border.z, 0.0f),
                  std::max(border.w, 0.0f)};
    return s;
}

}  // namespace Engine
