/*
 * Builds a small mesh for a sprite and draws it with the renderer's shared material. Draw compares
 * the public fields with the values recorded at the last Rebuild and rebuilds only when one that
 * matters has changed. DigestContent reports the same fields, plus the texture's content version,
 * so that a change also causes a new frame.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"

namespace Engine {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(defaultMaterial()); }

const std::shared_ptr<Material>& SpriteRenderer::defaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        m->SetName("Sprites-Default");
        return m;
    }();
    return material;
}

// Records the inputs first, even without a sprite, so that the comparison in Draw refers to this
// build.
void SpriteRenderer::Rebuild() {
    builtSprite_ = sprite;
    builtColor_ = color;
    builtMode_ = drawMode;
    builtSize_ = size;
    mesh_.Clear();
    if (!sprite) return;

    const Rect r = sprite->rect();
    const float texW = static_cast<float>(std::max(sprite->texture()->width(), 1));
    const float texH = static_cast<float>(std::max(sprite->texture()->height(), 1));
    const Vector2 pivot = sprite->pivot();
    const Color32 tint(color);

    // Grid lines across and up: the outer edges, and in sliced mode the border lines.
    float xs[4], ys[4], us[4], vs[4];
    int n = 2;
    if (drawMode == DrawMode::Simple) {
        const Vector2 s = sprite->size();
        // The pivot lies at the local origin: a sprite 2 units wide with pivot 0.5 runs from -1 to
        // 1.
        xs[0] = -pivot.x * s.x, xs[1] = xs[0] + s.x;
        ys[0] = -pivot.y * s.y, ys[1] = ys[0] + s.y;
        us[0] = r.xMin() / texW, us[1] = r.xMax() / texW;
        vs[0] = r.yMin() / texH, vs[1] = r.yMax() / texH;
    } else {
        n = 4;
        const Vector4 b = sprite->border();
        const float ppu = sprite->pixelsPerUnit();
        float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
        // Edges wider than the whole shrink together.
        if (left + right > size.x && left + right > 0.0f) {
            // With borders of 1 and 3 units in a width of 2, k is 0.5 and they become 0.5 and 1.5,
            // so the inner lines meet instead of crossing. The texture coordinates below keep the
            // full border, so it is squeezed, not cropped.
            const float k = std::max(size.x, 0.0f) / (left + right);
            left *= k, right *= k;
        }
        if (bottom + top > size.y && bottom + top > 0.0f) {
            const float k = std::max(size.y, 0.0f) / (bottom + top);
            bottom *= k, top *= k;
        }
        const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
        xs[0] = x0, xs[1] = x0 + left, xs[2] = x0 + size.x - right, xs[3] = x0 + size.x;
        ys[0] = y0, ys[1] = y0 + bottom, ys[2] = y0 + size.y - top, ys[3] = y0 + size.y;
        us[0] = r.xMin() / texW, us[1] = (r.xMin() + b.x) / texW, us[2] = (r.xMax() - b.z) / texW,
        us[3] = r.xMax() / texW;
        vs[0] = r.yMin() / texH, vs[1] = (r.yMin() + b.y) / texH, vs[2] = (r.yMax() - b.w) / texH,
        vs[3] = r.yMax() / texH;
    }
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            positions.emplace_back(xs[i], ys[j], 0.0f);
            uv.emplace_back(us[i], vs[j]);
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // Vertices run row by row from the bottom left. In the middle cell of a sliced sprite
            // (i = j = 1, n = 4) the corners are 5, 6, 9 and 10, giving triangles 5-6-10 and
            // 5-10-9. Simple mode makes 2 triangles, sliced mode 18.
            const uint32_t a = static_cast<uint32_t>(j * n + i), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    // Must come before SetVertices, since positions is moved from there and its size would no
    // longer be reliable.
    mesh_.SetColors32(std::vector<Color32>(positions.size(), tint));
    mesh_.SetVertices(std::move(positions));
    mesh_.SetUVs(std::move(uv));
    mesh_.SetTriangles(std::move(indices));
}

void SpriteRenderer::DigestContent(RenderDigest& digest) const {
    digest.Mix(sprite.get());
    if (sprite) {
        const Rect r = sprite->rect();
        digest.Mix(r.x), digest.Mix(r.y), digest.Mix(r.width), digest.Mix(r.height);
        // The pointer alone would miss new pixels or sampler settings in the same texture.
        digest.Mix(sprite->texture() ? sprite->texture()->contentVersion() : 0);
    }
    digest.Mix(color.r), digest.Mix(color.g), digest.Mix(color.b), digest.Mix(color.a);
    digest.Mix(static_cast<int>(drawMode));
    digest.Mix(size.x), digest.Mix(size.y);
}

void SpriteRenderer::Draw(const DrawContext& context) {
    const auto& material = sharedMaterial();
    if (!material || !sprite) return;
    // `size` matters only in sliced mode, so changing it in simple mode costs no rebuild. An empty
    // mesh is built even when the recorded values match.
    if (builtSprite_ != sprite || !(builtColor_ == color) || builtMode_ != drawMode ||
        (drawMode == DrawMode::Sliced && !(builtSize_ == size)) || mesh_.indexCount() == 0)
        Rebuild();
    Graphics::DrawMeshNow(mesh_, *material, transform()->localToWorldMatrix(), context.viewProjection,
                          sprite->texture().get());
}

}  // namespace Engine
