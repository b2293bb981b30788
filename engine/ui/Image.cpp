/*
 * Turns a sprite and a rect into the mesh of a UI image. OnPopulateMesh works out the drawn rect
 * and the sprite's part of the texture, then hands both to Simple, Sliced or Filled. Sprite pixels
 * are converted to layout units in SpritePixelsPerUnit, which the preferred size, the native size
 * and the sliced borders share. An image without a sprite still draws a plain white shape, whereas
 * one whose file failed to load draws nothing; missing_ tells the two apart.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {
// Maps a point in r to the matching point in uv. A rect with no width or height maps to the low
// edge instead of dividing by zero.
Vector2 MapUv(Rect r, Rect uv, Vector2 p) {
    const float tx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float ty = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}
}  // namespace

std::shared_ptr<Sprite> Image::LoadSprite(const std::string& path, Vector4 border, float pixelsPerUnit) {
    // Only ever drawn: the pixels come at the first draw and go once they are on the GPU.
    auto tex = Texture2D::LoadFromFileWhenDrawn(path);
    if (!tex) return nullptr;
    return Sprite::Create(tex, {0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                          {0.5f, 0.5f}, pixelsPerUnit, border);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    missing_ = false;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
    // The preferred size comes from the sprite, so the layout has to be redone as well as the
    // mesh.
    SetLayoutDirty();
}

bool Image::SetSpriteFile(const std::string& path, Vector4 border) {
    auto s = LoadSprite(path, border);
    SetSprite(s);
    // Must follow SetSprite, which clears the flag.
    missing_ = !s;
    return s != nullptr;
}

float Image::SpritePixelsPerUnit() const {
    float reference = 100.0f;
    if (const Canvas* c = canvas())
        if (const auto* scaler = c->rootCanvas()->GetComponent<CanvasScaler>())
            reference = scaler->referencePixelsPerUnit;
    const float ppu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    // Pixels per layout unit: a sprite at 100 with a canvas reference of 50 gives 2, so 200 pixels
    // take up 100 units. A reference of 0 or less falls back to one pixel per unit.
    return reference > 0.0f ? ppu / reference : 1.0f;
}

Vector2 Image::SpriteSizeInUnits() const {
    if (!sprite_) return {};
    const float ppu = SpritePixelsPerUnit();
    return {sprite_->rect().width / ppu, sprite_->rect().height / ppu};
}

// Without a sprite this is 0, which is a real request for no width; a negative value would mean no
// opinion.
float Image::preferredWidth() const { return sprite_ ? SpriteSizeInUnits().x : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? SpriteSizeInUnits().y : 0.0f; }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Vector2 s = SpriteSizeInUnits();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    if (missing_) return;
    Rect r = rectTransform()->rect();
    Rect uv{0, 0, 1, 1};
    if (sprite_) {
        const auto& t = sprite_->texture();
        const float tw = static_cast<float>(std::max(t->width(), 1)), th = static_cast<float>(std::max(t->height(), 1));
        const Rect sr = sprite_->rect();
        uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
    }
    // Sliced images are left out because their middle parts are meant to stretch.
    if (preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled) && r.width > 0 && r.height > 0) {
        const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
        const float rectRatio = r.width / r.height;
        const Vector2 pv = rectTransform()->pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            // The pivot decides where the spare room goes. A 200 by 100 sprite in a 100 by 100
            // rect becomes 50 high, and with pivot y 0.5 it moves up by 25.
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    switch (type_) {
        case Type::Simple: Simple(mesh, r, uv); break;
        case Type::Sliced: Sliced(mesh, r, uv); break;
        case Type::Filled: Filled(mesh, r, uv); break;
    }
}

void Image::Simple(UiMesh& mesh, Rect r, Rect uv) {
    UiMesh::AddQuad(mesh.PartFor(sprite_ ? sprite_->texture() : nullptr), r, uv, Color32(255, 255, 255, 255));
}

void Image::Sliced(UiMesh& mesh, Rect r, Rect uv) {
    const Vector4 b = sprite_ ? sprite_->border() : Vector4{};
    // With no border there is nothing to hold at a fixed size, so one quad is enough.
    if (!sprite_ || (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0)) {
        Simple(mesh, r, uv);
        return;
    }
    const auto& t = sprite_->texture();
    const float tw = static_cast<float>(std::max(t->width(), 1)), th = static_cast<float>(std::max(t->height(), 1));
    const float ppu = SpritePixelsPerUnit();
    // Border in units; shrunk together when the rect is smaller than both borders.
    float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, to = b.w / ppu;
    if (l + ri > r.width && l + ri > 0) {
        // Shrinks both sides by the same factor so they meet without overlapping: borders of 30
        // and 30 in a width of 40 become 20 each.
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + to > r.height && bo + to > 0) {
        const float k = r.height / (bo + to);
        bo *= k;
        to *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - to, r.yMax()};
    // The texture lines use the border in pixels, not the shrunk size, so a squeezed corner still
    // shows its whole picture.
    const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    auto& part = mesh.PartFor(t);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Skips strips without area, as when a border side is 0 or the borders leave no
            // middle.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            UiMesh::AddQuad(part, Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                            Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]), Color32(255, 255, 255, 255));
        }
}

void Image::Filled(UiMesh& mesh, Rect r, Rect uv) {
    if (fillAmount_ <= 0.0f) return;
    auto& part = mesh.PartFor(sprite_ ? sprite_->texture() : nullptr);
    const Color32 white(255, 255, 255, 255);
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            f.width = r.width * fillAmount_;
            if (fillOrigin_ == 1) f.x = r.xMax() - f.width;
        } else {
            f.height = r.height * fillAmount_;
            if (fillOrigin_ == 1) f.y = r.yMax() - f.height;
        }
        // The texture is cropped, not squeezed, because the filled part is mapped through the full
        // rect. A width of 200 at 0.25 draws the first 50 units, or the last 50 with origin 1.
        const Vector2 a = MapUv(r, uv, f.min()), b = MapUv(r, uv, f.max());
        UiMesh::AddQuad(part, f, Rect::MinMax(a.x, a.y, b.x, b.y), white);
        return;
    }
    if (fillAmount_ >= 1.0f) {
        UiMesh::AddQuad(part, r, uv, white);
        return;
    }
    // A fan from the centre over the rect's outline, from the origin's direction through the
    // swept angle.
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0.0f || hh <= 0.0f) return;
    // Start directions for origins 0 to 3: down, right, up and left. Angles grow counterclockwise,
    // hence the negative dir for a clockwise fill.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(fillOrigin_, 0, 3)] * Mathf::Deg2Rad;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * 2.0f * Mathf::PI;
    auto boundary = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Finds where a ray from the centre leaves the rect by taking the nearer of the two edges.
        // A ray nearly parallel to an edge gets a huge distance, so the other edge wins.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    std::vector<float> angles{0.0f};
    // The corners the sweep passes, as offsets from the start along the sweep.
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    for (float ca : cornerAngles) {
        float off = (ca - start) * dir;
        off = std::fmod(off, 2.0f * Mathf::PI);
        if (off < 0.0f) off += 2.0f * Mathf::PI;
        // Corners are needed as vertices or the outline would cut across them. In a square with
        // origin 0, counterclockwise at 0.25, the sweep is 90 degrees: the lower right corner lies
        // at 45 and is kept, the upper right at 135 is not.
        if (off > 0.0f && off < sweep) angles.push_back(off);
    }
    std::sort(angles.begin(), angles.end());
    // The kept corners all lie before the sweep's end, so appending it after the sort leaves the
    // outline in order.
    angles.push_back(sweep);
    std::vector<UiVertex> poly;
    // The centre goes first as the hub of the fan; the outline points follow in sweep order.
    poly.push_back({c, MapUv(r, uv, c), white});
    for (float off : angles) {
        const Vector2 p = boundary(start + dir * off);
        poly.push_back({p, MapUv(r, uv, p), white});
    }
    UiMesh::AddFan(part, poly);
}

}  // namespace Engine::UI
