/*
 * Draws text as textured quads in world space, fitted into a box and centred on its ink. Draw
 * works out how many pixels high the box appears, PixelSizeFor turns that into one of a few font
 * sizes, and Rebuild runs only when that size or a field differs from the recorded built values.
 * The result is one mesh per atlas page, kept in parts_ and redrawn as it is until then.
 */
#include "engine/ui/WorldText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Font.hpp"

namespace Engine::UI {

WorldText::WorldText() { SetSharedMaterial(SpriteRenderer::defaultMaterial()); }

// Sizes grow in steps of about a quarter, so a slowly changing distance does not need new glyphs
// on every frame. A step of 20 is followed by 25 and then 32, which is 31.25 rounded up.
int WorldText::PixelSizeFor(float boxPixels, float fillShare) {
    // Digits stand about 0.73 of the font's pixel size; a little more keeps them sharp.
    const float wanted = boxPixels * fillShare / 0.73f;
    float step = static_cast<float>(kMinPixelSize);
    while (step < wanted && step < static_cast<float>(kMaxPixelSize)) step = std::ceil(step * 1.25f);
    // The last step can overshoot the maximum, hence the clamp.
    return std::clamp(static_cast<int>(step), kMinPixelSize, kMaxPixelSize);
}

void WorldText::Rebuild(int pixelSize) {
    Font* f = font ? font.get() : Font::Default().get();
    // Recorded before the early returns, so a text that yields no quads is not rebuilt on every
    // Draw.
    builtText_ = text;
    builtColor_ = color;
    builtSize_ = size;
    builtFill_ = fill;
    builtFont_ = f;
    builtPixelSize_ = pixelSize;
    parts_.clear();
    inkBox_ = {};
    if (!f || text.empty()) return;

    // Glyph quads in pixels, baseline at 0, then fitted into the box and centred on the ink.
    struct Quad {
        int page;
        Rect p, uv;
    };
    std::vector<Quad> quads;
    const Font::Run& run = f->Render(pixelSize, text);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    GlyphAtlas& atlas = f->atlas();
    for (const Font::ShapedGlyph& sg : run.glyphs) {
        const Font::Glyph& g = f->GlyphFor(pixelSize, sg.index);
        // A glyph without an atlas page has nothing to draw. The others keep their places, as each
        // carries its own position.
        if (g.slot.page < 0) continue;
        const float x = std::round(sg.x) + static_cast<float>(g.left);
        const float y = std::round(sg.y) + static_cast<float>(g.top - g.slot.height);
        const Rect p{x, y, static_cast<float>(g.slot.width), static_cast<float>(g.slot.height)};
        quads.push_back({g.slot.page, p, atlas.UvOf(g.slot)});
        x0 = std::min(x0, p.xMin()), y0 = std::min(y0, p.yMin());
        x1 = std::max(x1, p.xMax()), y1 = std::max(y1, p.yMax());
    }
    if (quads.empty()) return;
    // Digits stand about 0.73 of the pixel size; one scale for every text keeps "1" and "8"
    // of one height.
    float k = fill * size.y / (0.73f * static_cast<float>(pixelSize));
    // Text that is too wide shrinks as a whole: ink 200 pixels wide at k = 0.01 in a box 1 wide
    // would take 2, so k becomes 0.0046.
    if ((x1 - x0) * k > 0.92f * size.x) k = 0.92f * size.x / (x1 - x0);
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    inkBox_ = {(x0 - cx) * k, (y0 - cy) * k, (x1 - x0) * k, (y1 - y0) * k};

    const Color32 tint(color);
    struct Build {
        std::shared_ptr<Texture> page;
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<uint32_t> t;
    };
    // One draw binds one texture, so the quads are grouped by atlas page.
    std::vector<Build> builds;
    for (const Quad& q : quads) {
        const auto page = atlas.page(q.page);
        auto it = std::find_if(builds.begin(), builds.end(), [&](const Build& b) { return b.page == page; });
        if (it == builds.end()) {
            builds.push_back({page, {}, {}, {}});
            it = builds.end() - 1;
        }
        const auto base = static_cast<uint32_t>(it->v.size());
        const float l = (q.p.xMin() - cx) * k, r = (q.p.xMax() - cx) * k;
        const float b = (q.p.yMin() - cy) * k, top = (q.p.yMax() - cy) * k;
        it->v.insert(it->v.end(), {{l, b, 0}, {l, top, 0}, {r, top, 0}, {r, b, 0}});
        it->uv.insert(it->uv.end(), {{q.uv.xMin(), q.uv.yMin()},
                                     {q.uv.xMin(), q.uv.yMax()},
                                     {q.uv.xMax(), q.uv.yMax()},
                                     {q.uv.xMax(), q.uv.yMin()}});
        it->t.insert(it->t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    parts_.resize(builds.size());
    for (size_t i = 0; i < builds.size(); ++i) {
        parts_[i].page = builds[i].page;
        // Colours go first because they need the vertex count, which is lost once `v` is moved
        // away.
        parts_[i].mesh.SetColors32(std::vector<Color32>(builds[i].v.size(), tint));
        parts_[i].mesh.SetVertices(std::move(builds[i].v));
        parts_[i].mesh.SetUVs(std::move(builds[i].uv));
        parts_[i].mesh.SetTriangles(std::move(builds[i].t));
    }
    // Glyphs rendered above must reach the atlas textures before Draw uses them.
    atlas.Flush();
}

void WorldText::Draw(const DrawContext& context) {
    const auto& material = sharedMaterial();
    // The negated comparisons turn away NaN sizes as well as zero and negative ones.
    if (!material || text.empty() || !(size.y > 0.0f) || !(size.x > 0.0f)) return;
    const Matrix4x4 model = transform()->localToWorldMatrix();
    // The box's height on the target, in pixels.
    float pixels = 64.0f;
    if (context.camera) {
        const Matrix4x4 mvp = context.viewProjection * model;
        const Vector3 a = mvp.MultiplyPoint({0, -size.y * 0.5f, 0});
        const Vector3 b = mvp.MultiplyPoint({0, size.y * 0.5f, 0});
        const float clipHeight = std::hypot(b.x - a.x, b.y - a.y);
        // Clip space is two units high, hence the half: a clip height of 0.5 on an 800 pixel
        // viewport gives 200 pixels.
        pixels = clipHeight * 0.5f * context.camera->pixelRect().height;
    }
    const int px = PixelSizeFor(pixels, fill);
    Font* f = font ? font.get() : Font::Default().get();
    // Comparing the values themselves lets callers simply assign the fields, without reporting a
    // change.
    if (px != builtPixelSize_ || builtText_ != text || !(builtColor_ == color) || !(builtSize_ == size) ||
        builtFill_ != fill || builtFont_ != f)
        Rebuild(px);
    for (Part& p : parts_) Graphics::DrawMeshNow(p.mesh, *material, model, context.viewProjection, p.page.get());
}

}  // namespace Engine::UI
