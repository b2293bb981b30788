/*
 * Walks a canvas's hierarchy into a flat list of the graphics to draw, packs that list into
 * world-space batches and draws them under scissor rectangles. Gather is the shared walk:
 * RenderCanvas passes its list to Signature and, when the hash differs, to Rebuild, while
 * AddToDigest hashes the same kind of list to tell whether the frame changed. Both fill the one
 * item vector in State, so a list must be used up before the next canvas is gathered. Batches stay
 * in a cache keyed by canvas pointer until Forget drops them. Masks act as axis-aligned pixel
 * rectangles, and IsClippedAt tests points against the same rectangles.
 */
#include "engine/ui/UiRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/ChangeEpoch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {

// A clip rectangle in whole target pixels; `on` false means unclipped.
struct Clip {
    bool on = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Clip&) const = default;
    // An unclipped rectangle is never empty, whatever its coordinates hold.
    bool empty() const { return on && (x1 <= x0 || y1 <= y0); }
    // An unclipped side gives way to the other. Disjoint inputs give an inverted rectangle that
    // empty() reports and no further intersection can widen: x 0..10 with x 20..30 gives x0 = 20,
    // x1 = 10.
    Clip Intersect(const Clip& o) const {
        if (!on) return o;
        if (!o.on) return *this;
        return {true, std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// One graphic that passed Gather's tests. The pointers are borrowed, so an item must not outlive
// the walk's use of it. The tint already holds the group alpha; the clip holds the masks but not
// the viewport.
struct Item {
    Graphic* graphic;
    const UiMesh* mesh;
    Color tint;
    Clip clip;
};

// One draw call. The mesh holds world positions, and a null texture is drawn as white.
struct Batch {
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;
    Clip clip;
    std::unique_ptr<Mesh> mesh;
};

// The batches of one canvas with the hash and count of the items they came from. Only the first
// `used` batches are live; the rest keep their meshes for a later, larger rebuild.
struct Cache {
    uint64_t signature = 0;
    // No real list has this size, so the first draw rebuilds even if its hash happens to be 0.
    size_t itemCount = ~size_t{0};
    std::vector<Batch> batches;
    size_t used = 0;
};

// `rebuilds` only grows, while `drawCalls` starts again with each RenderCanvases. `items` is
// scratch space kept here so that its capacity is reused.
struct State {
    std::unordered_map<const Canvas*, Cache> caches;
    int drawCalls = 0;
    uint64_t rebuilds = 0;
    std::vector<Item> items;
};
State& S() {
    static State s;
    return s;
}

// The running hash is shifted into itself, so order counts: the same graphics in another order
// hash differently and cause a rebuild.
inline uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// Takes the exact bit pattern, in the low 32 bits, so that Signature can pack two floats into one
// word.
inline uint64_t Bits(float f) {
    uint32_t u;
    static_assert(sizeof u == sizeof f);
    __builtin_memcpy(&u, &f, sizeof u);
    return u;
}

// A transform without a screen rectangle gives an unclipped result, so a mask on it cuts nothing.
// Each edge is rounded by itself, not as position plus size, so rectangles that share an edge
// still share it in pixels.
Clip ClipOf(const RectTransform* rt) {
    Rect r;
    if (!rt->GetScreenRect(r)) return {};
    return {true, Mathf::RoundToInt(r.xMin()), Mathf::RoundToInt(r.yMin()), Mathf::RoundToInt(r.xMax()),
            Mathf::RoundToInt(r.yMax())};
}

bool IsMask(const GameObject* go) {
    for (auto& c : go->components())
        if ((c->uiRoles() & (Component::UiMask | Component::UiRectMask)) && c->enabled()) return true;
    return false;
}

// The clip the masks above `t` (not `t` itself) put on it.
Clip InheritedClip(const Transform* t) {
    // Goes past canvases up to the top of the hierarchy. Gather never looks above its starting
    // object, so its callers must hand it this clip.
    Clip clip;
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (auto* rt = dynamic_cast<const RectTransform*>(p); rt && IsMask(p->gameObject()))
            clip = clip.Intersect(ClipOf(rt));
    return clip;
}

// The pixels a canvas draws into: its camera's viewport, else the screen.
Clip ViewOf(const Canvas* canvas) {
    if (const Camera* cam = canvas->drawCamera()) {
        const Rect r = cam->pixelRect();
        return {true, Mathf::RoundToInt(r.xMin()), Mathf::RoundToInt(r.yMin()), Mathf::RoundToInt(r.xMax()),
                Mathf::RoundToInt(r.yMax())};
    }
    return {true, 0, 0, Screen::width(), Screen::height()};
}

// True when no pixel of the mesh can fall inside `bound` (a pixel to spare), or when it covers
// no area at all (scaled to nothing): a graphic scrolled out of its mask or off the screen
// costs no draw. The long palette strips are mostly that.
bool OutsideOf(const UiMesh& mesh, const Transform* t, const Canvas* canvas, const Clip& bound) {
    // Starts inverted, so the first vertex sets both ends and a mesh without vertices is
    // recognised by x0 > x1.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const UiMesh::Part& part : mesh.parts())
        for (const UiVertex& v : part.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    if (x0 > x1) return false;
    const Matrix4x4& m = t->localToWorldMatrix();
    float sx0 = 1e30f, sy0 = 1e30f, sx1 = -1e30f, sy1 = -1e30f;
    // All four corners are projected because under a rotation any of them can be the extreme one.
    for (const Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
        const Vector2 s = canvas->WorldToScreenPoint(m.MultiplyPoint({corner.x, corner.y, 0.0f}));
        sx0 = std::min(sx0, s.x), sx1 = std::max(sx1, s.x);
        sy0 = std::min(sy0, s.y), sy1 = std::max(sy1, s.y);
    }
    // Corners that all project to NaN end here too, since min and max then keep the inverted start
    // values.
    if (!(sx1 > sx0) || !(sy1 > sy0)) return true;
    constexpr float spare = 1.0f;
    // With bound.x0 = 100, a mesh ending at 99.5 is kept and one ending at 98 is dropped.
    return sx1 < static_cast<float>(bound.x0) - spare || sx0 > static_cast<float>(bound.x1) + spare ||
           sy1 < static_cast<float>(bound.y0) - spare || sy0 > static_cast<float>(bound.y1) + spare;
}

// `scale`: the canvas's reference units to pixels, the same for every graphic of a unit;
// `view`: where the canvas draws.
void Gather(Transform* t, float alpha, Clip clip, bool isUnitRoot, float scale, const Canvas* canvas, const Clip& view,
            std::vector<Item>& out) {
    // Depth first, an object before its children, so list order is draw order. `alpha` and `clip`
    // are passed by value, so what one subtree does to them does not reach its siblings.
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->isDestroying()) return;
    // Every object on a canvas has a RectTransform; one that has not draws nothing itself.
    auto* rt = t->uiRoles() == 0 ? static_cast<RectTransform*>(nullptr) : static_cast<RectTransform*>(t);
    // This object's own masks go into childClip and not into clip: a mask cuts its children, while
    // its own graphic is cut only by the masks above it.
    Clip childClip = clip;
    bool hideOwnGraphic = false;
    bool hasGraphic = false;
    // First the settings of this object, then its graphics.
    for (auto& c : go->components()) {
        Component* comp = c.get();
        const unsigned roles = comp->uiRoles();
        if (roles == 0 || !comp->enabled() || !comp->IsAlive()) continue;
        if (roles & Component::UiCanvas) {
            // Such a canvas is a unit of its own in CanvasesInDrawOrder, so its whole subtree is
            // left out here. Without the isUnitRoot test it would skip itself when its own turn
            // comes. Nothing of this object has been pushed yet.
            if (!isUnitRoot && static_cast<Canvas*>(comp)->overrideSorting) return;  // draws on its own
        } else if (roles & Component::UiCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(comp);
            // With 0.5 from above and an own alpha of 0.8 the result is 0.4, or 0.8 when parents
            // are ignored.
            alpha = g->ignoreParentGroups ? Mathf::Clamp01(g->alpha) : alpha * Mathf::Clamp01(g->alpha);
        } else if (roles & Component::UiMask) {
            if (rt) childClip = childClip.Intersect(ClipOf(rt));
            hideOwnGraphic = hideOwnGraphic || !static_cast<Mask*>(comp)->showMaskGraphic;
        } else if (roles & Component::UiRectMask) {
            if (rt) childClip = childClip.Intersect(ClipOf(rt));
        } else if (roles & Component::UiGraphic) {
            hasGraphic = true;
        }
    }
    // A faded-out object only skips its own graphics. The walk still goes down, because a group
    // below may ignore its parents and be visible again.
    if (hasGraphic && rt && alpha > 0.0f && !clip.empty() && !hideOwnGraphic) {
        for (auto& c : go->components()) {
            if (!(c->uiRoles() & Component::UiGraphic)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->enabled() || !g->IsAlive()) continue;
            const UiMesh& mesh = g->GetMesh(scale);
            // The view narrows this test only. The item keeps the plain mask clip, and
            // RenderCanvas cuts it to the viewport when drawing.
            if (mesh.empty() || OutsideOf(mesh, t, canvas, clip.Intersect(view))) continue;
            Color tint = g->color();
            tint.a *= alpha;
            out.push_back(Item{g, &mesh, tint, clip});
        }
    }
    // Clips only shrink on the way down, so an empty one rules out everything below.
    if (childClip.empty()) return;
    for (Transform* child : t->children()) Gather(child, alpha, childClip, false, scale, canvas, view, out);
}

// Stands for what the batches are built from: meshes and transforms by version, materials by
// address, tint and clip by value. A part's texture is not hashed itself, so a swapped one shows
// only through meshVersion.
uint64_t Signature(const std::vector<Item>& items) {
    uint64_t h = 1469598103934665603ull;
    for (const Item& it : items) {
        h = Mix(h, reinterpret_cast<uintptr_t>(it.graphic));
        h = Mix(h, it.graphic->meshVersion());
        h = Mix(h, it.graphic->transform()->version());
        h = Mix(h, reinterpret_cast<uintptr_t>(it.graphic->material().get()));
        h = Mix(h, (Bits(it.tint.r) << 32) | Bits(it.tint.g));
        h = Mix(h, (Bits(it.tint.b) << 32) | Bits(it.tint.a));
        h = Mix(h, it.clip.on ? 1 : 0);
        // The cast through uint32_t keeps a negative coordinate from sign-extending over the other
        // half of the word.
        h = Mix(h, (uint64_t(uint32_t(it.clip.x0)) << 32) | uint32_t(it.clip.y0));
        h = Mix(h, (uint64_t(uint32_t(it.clip.x1)) << 32) | uint32_t(it.clip.y1));
    }
    return h;
}

// An opaque plain rectangle over the whole screen (a splash, a scene-change cover): nothing
// drawn before it shows through.
bool CoversScreen(const Item& it, const Canvas* canvas) {
    // When unsure the answer is false: a missed cover only costs work, while a wrong one would
    // make AddToDigest drop changes that can be seen.
    if (it.tint.a < 1.0f) return false;
    // Another material may blend or discard pixels whatever the alpha says.
    if (it.graphic->material() && it.graphic->material() != Graphic::defaultMaterial()) return false;
    const auto* image = dynamic_cast<const Image*>(it.graphic);
    // A sprite's texture may be transparent anywhere.
    if (!image || image->sprite() || image->type() == Image::Type::Filled) return false;
    for (const UiMesh::Part& part : it.mesh->parts()) {
        if (part.texture) return false;
        for (const UiVertex& v : part.vertices)
            if (v.color.a != 255) return false;
    }
    // Drawn into a texture, the rectangle covers that texture and not the screen.
    if (const Camera* cam = canvas->drawCamera(); cam && cam->targetTexture) return false;
    const Matrix4x4& m = it.graphic->transform()->localToWorldMatrix();
    if (m.m[1] != 0.0f || m.m[4] != 0.0f) return false;  // turned: its screen rect is a bounding box
    const RectTransform* rt = it.graphic->rectTransform();
    Rect r;
    if (!rt || !rt->GetScreenRect(r)) return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A mask that cuts in from any screen edge leaves a strip uncovered; one as large as the
    // screen does not matter.
    if (it.clip.on &&
        (it.clip.x0 > 0 || it.clip.y0 > 0 || it.clip.x1 < Screen::width() || it.clip.y1 < Screen::height()))
        return false;
    return r.xMin() <= 0.0f && r.yMin() <= 0.0f && r.xMax() >= w && r.yMax() >= h;
}

// Packs the items in list order and merges only neighbours, since moving a graphic past another
// could change which one is on top. flush writes the collected vertices into `current`, so it must
// run before `current` moves on and once more after the loop.
void Rebuild(Cache& cache, const std::vector<Item>& items) {
    ++S().rebuilds;
    cache.used = 0;
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color32> col;
    std::vector<uint32_t> idx;
    Batch* current = nullptr;
    auto flush = [&] {
        if (!current) return;
        current->mesh->SetVertices(std::move(pos));
        current->mesh->SetUVs(std::move(uv));
        current->mesh->SetColors32(std::move(col));
        current->mesh->SetTriangles(std::move(idx));
        // A moved-from vector has no promised content, and `base` below is taken from pos.size(),
        // so all four are emptied explicitly.
        pos = {};
        uv = {};
        col = {};
        idx = {};
    };
    for (const Item& it : items) {
        // No material and the default material mean the same here, so graphics of both kinds can
        // share a batch.
        const std::shared_ptr<Material>& mat =
            it.graphic->material() ? it.graphic->material() : Graphic::defaultMaterial();
        const Matrix4x4& m = it.graphic->transform()->localToWorldMatrix();
        for (const UiMesh::Part& part : it.mesh->parts()) {
            // An empty part draws nothing, and its texture could needlessly split a batch.
            if (part.indices.empty()) continue;
            if (!current || current->material != mat || current->texture != part.texture ||
                !(current->clip == it.clip)) {
                flush();
                if (cache.used == cache.batches.size()) {
                    cache.batches.emplace_back();
                    cache.batches.back().mesh = std::make_unique<Mesh>();
                    cache.batches.back().mesh->MarkDynamic();
                }
                current = &cache.batches[cache.used++];
                current->material = mat;
                current->texture = part.texture;
                current->clip = it.clip;
            }
            // A part's indices count from its own first vertex. With 8 vertices already in the
            // batch, 0 1 2 becomes 8 9 10.
            const auto base = static_cast<uint32_t>(pos.size());
            for (const UiVertex& v : part.vertices) {
                // Baking the world position in lets graphics with different transforms share one
                // draw. The price is a rebuild when one moves, which its transform version in
                // Signature brings about.
                pos.push_back(m.MultiplyPoint({v.position.x, v.position.y, 0.0f}));
                uv.push_back(v.uv);
                const Color c = v.color;
                col.push_back(Color32(Color{c.r * it.tint.r, c.g * it.tint.g, c.b * it.tint.b, c.a * it.tint.a}));
            }
            for (uint32_t i : part.indices) idx.push_back(base + i);
        }
    }
    flush();
    // Spare batches keep their mesh but let go of texture and material, which they would otherwise
    // keep alive.
    for (size_t i = cache.used; i < cache.batches.size(); ++i) {
        cache.batches[i].texture.reset();
        cache.batches[i].material.reset();
    }
}

}  // namespace

void UiRenderer::RenderCanvas(Canvas* canvas) {
    State& s = S();
    // The first draw creates the entry. The key is a raw pointer, so the entry stays until Forget
    // is called for the canvas.
    Cache& cache = s.caches[canvas];
    // The walk begins at the canvas, so group alpha and masks above it are worked out first.
    // Starting at the parent leaves the canvas object's own group to Gather; otherwise its alpha
    // would count twice.
    const float alpha = CanvasGroup::EffectiveAlpha(canvas->transform()->parent());
    const Clip clip = InheritedClip(canvas->transform());
    s.items.clear();
    Gather(canvas->transform(), alpha, clip, true, canvas->scaleFactor(), canvas, ViewOf(canvas), s.items);
    const uint64_t sig = Signature(s.items);
    // The count is a cheap second check in case two different lists hash alike.
    if (sig != cache.signature || s.items.size() != cache.itemCount) {
        Rebuild(cache, s.items);
        cache.signature = sig;
        cache.itemCount = s.items.size();
    }
    if (cache.used == 0) return;
    // Texts rendered while gathering wrote into their atlases.
    GlyphAtlas::FlushAll();

    Camera* cam = canvas->drawCamera();
    GLuint framebuffer = Renderer::screenFramebuffer();
    const bool toScreen = !cam || !cam->targetTexture;
    int vx = 0, vy = 0, vw = Screen::width(), vh = Screen::height();
    Matrix4x4 vp;
    if (cam) {
        if (cam->targetTexture) {
            framebuffer = cam->targetTexture->framebuffer();
            if (!framebuffer) return;
            cam->targetTexture->MarkDrawnInto();
        }
        const Rect r = cam->pixelRect();
        vx = Mathf::RoundToInt(r.xMin());
        vy = Mathf::RoundToInt(r.yMin());
        // The size comes from the rounded edges, to match ViewOf: 10.4 to 20.6 becomes 10 to 21,
        // so 11 pixels, where the plain width of 10.2 would round to 10.
        vw = Mathf::RoundToInt(r.xMax()) - vx;
        vh = Mathf::RoundToInt(r.yMax()) - vy;
        vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    } else {
        // Without a camera one world unit is one pixel, with the origin at the lower left.
        // ScreenBounds relies on this.
        vp = Matrix4x4::Ortho(0.0f, static_cast<float>(vw), 0.0f, static_cast<float>(vh), -10000.0f, 10000.0f);
    }
    if (vw <= 0 || vh <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vx, vy, vw, vh);
    Graphics::SetDrawState();
    const Clip whole{true, vx, vy, vx + vw, vy + vh};
    for (size_t i = 0; i < cache.used; ++i) {
        Batch& b = cache.batches[i];
        // `whole` is on, so the result is too, and even a batch without a mask gets a scissor
        // rectangle that stays inside the viewport.
        Clip c = b.clip.Intersect(whole);
        if (c.empty()) continue;
        // Only drawing that goes to the screen is limited this way; a batch for a target texture
        // keeps its clip.
        if (toScreen && !Renderer::ClipToScreenPart(c.x0, c.y0, c.x1, c.y1)) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
        Texture* tex = b.texture ? b.texture.get() : Texture2D::whiteTexture().get();
        if (Graphics::DrawMeshNow(*b.mesh, *b.material, Matrix4x4::Identity(), vp, tex)) ++s.drawCalls;
    }
    // A scissor left on would also cut later draws and clears, so it is switched off before the
    // screen framebuffer is bound again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, Renderer::screenFramebuffer());
}

std::vector<Canvas*> UiRenderer::CanvasesInDrawOrder() {
    struct Unit {
        Canvas* canvas;
        bool camera;
        float depth;
        int order;
        size_t index;
    };
    std::vector<Unit> units;
    const auto& list = Canvas::enabledCanvases();
    for (size_t i = 0; i < list.size(); ++i) {
        Canvas* c = list[i];
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        // A nested canvas that does not override sorting is drawn by Gather as part of the unit
        // around it.
        if (!c->isRootCanvas() && !c->overrideSorting) continue;
        Camera* cam = c->drawCamera();
        units.push_back(Unit{c, cam != nullptr, cam ? cam->depth : 0.0f, c->renderOrder(), i});
    }
    // The list index as last key settles every tie. std::sort is not stable, so canvases of equal
    // order could otherwise swap places between frames.
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.camera != b.camera) return a.camera;
        if (a.camera && a.depth != b.depth) return a.depth < b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    std::vector<Canvas*> out;
    out.reserve(units.size());
    for (const Unit& u : units) out.push_back(u.canvas);
    return out;
}

bool UiRenderer::IsClippedAt(const Transform* t, Vector2 screenPoint) {
    // No transform counts as clipped, so a null never passes for a visible target.
    if (!t) return true;
    const Clip clip = InheritedClip(t);
    if (!clip.on) return false;
    // Half-open like the scissor: with x0 = 10 and x1 = 20, a point at 10 is inside and one at 20
    // is not. The outer negation makes a NaN point count as clipped.
    return !(screenPoint.x >= static_cast<float>(clip.x0) && screenPoint.x < static_cast<float>(clip.x1) &&
             screenPoint.y >= static_cast<float>(clip.y0) && screenPoint.y < static_cast<float>(clip.y1));
}

namespace {
// The plain fields the walk reads that change without a ChangeEpoch: groups' alphas and flags,
// canvases' order, scale and camera, the screen.
uint64_t PlainFields() {
    // AddToDigest skips its walk when this value and its counters are unchanged. A new plain field
    // that Gather reads must be mixed in here, or a change to it would go unnoticed.
    RenderDigest d;
    for (const CanvasGroup* g : CanvasGroup::all()) {
        d.Mix(g->alpha);
        d.Mix(g->ignoreParentGroups);
    }
    for (Canvas* c : Canvas::enabledCanvases()) {
        d.Mix(c->GetInstanceID());
        d.Mix(c->sortingOrder);
        d.Mix(c->overrideSorting);
        d.Mix(static_cast<int>(c->renderMode));
        d.Mix(c->scaleFactor());
        if (Camera* cam = c->drawCamera()) cam->AddToDigest(d);
    }
    d.Mix(Screen::width()), d.Mix(Screen::height());
    return d.value();
}

// The pixels an item on a screen canvas may touch, whole pixels around its vertices and inside
// its clip; false when it touches none.
bool ScreenBounds(const Item& it, int& x0, int& y0, int& x1, int& y1) {
    // Reads world x and y as pixels, which holds only for a canvas without a camera; AddToDigest
    // calls it for those alone.
    const Matrix4x4& m = it.graphic->transform()->localToWorldMatrix();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const UiMesh::Part& part : it.mesh->parts())
        for (const UiVertex& v : part.vertices) {
            const Vector3 p = m.MultiplyPoint({v.position.x, v.position.y, 0.0f});
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
    if (minX > maxX) return false;
    // A pixel more each way: what rasterises at an edge and what filtering reaches.
    x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    // Horizontal vertices from 10.2 to 20.6 give 9 to 22.
    x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    if (it.clip.on) {
        x0 = std::max(x0, it.clip.x0), y0 = std::max(y0, it.clip.y0);
        x1 = std::min(x1, it.clip.x1), y1 = std::min(y1, it.clip.y1);
        // An item clipped to nothing gets an empty rectangle but still returns true, because the
        // caller marks an item as `whole` on false.
        if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
    }
    return true;
}

// A canvas's part of the frame, as the renderer knows it.
uint64_t CanvasKey(const Canvas* canvas) {
    // The top byte keeps canvas keys apart from the graphic keys in AddToDigest, which carry 5
    // there. The cast stops a negative ID from spilling into it. RenderCanvases hands the same key
    // to BeginPart, so the two uses must agree.
    return (uint64_t{4} << 56) | static_cast<uint32_t>(canvas->GetInstanceID());
}

// The outcome of the last full walk, with the three values that must all be unchanged for
// AddToDigest to replay it.
struct LastWalk {
    bool valid = false;
    uint64_t epoch = 0, serial = 0, fields = 0;
    bool restarted = false;
    uint64_t value = 0;
    std::vector<ScreenRegion> regions;
};
LastWalk& Last() {
    static LastWalk w;
    return w;
}
}  // namespace

void UiRenderer::AddToDigest(RenderDigest& d) {
    // Nothing the walk depends on moved since the last one: it would find what it found then.
    LastWalk& last = Last();
    const uint64_t epoch = ChangeEpoch::value(), serial = CurrentRenderSerial(), fields = PlainFields();
    if (last.valid && last.epoch == epoch && last.serial == serial && last.fields == fields) {
        // Makes the same calls in the same order as the end of a full walk, so the digest comes
        // out equal either way.
        if (last.restarted) d.Restart();
        d.Mix(last.value);
        for (const ScreenRegion& r : last.regions) d.AddRegion(r);
        return;
    }
    RenderDigest ui;
    bool restarted = false;
    std::vector<ScreenRegion> regions;
    State& s = S();
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        RenderDigest head;
        head.Mix(canvas->GetInstanceID());
        head.Mix(canvas->renderOrder());
        Camera* cam = canvas->drawCamera();
        if (cam) cam->AddToDigest(head);
        ui.Mix(head.value());
        // Drawn through a camera: where it lands on screen is not worked out here.
        const bool onScreen = !cam;
        const bool intoTarget = cam && cam->targetTexture;
        const auto region = [&](uint64_t key, uint64_t value, bool whole, int x0, int y0, int x1, int y1) {
            regions.push_back(ScreenRegion{key, value, whole, !intoTarget, x0, y0, x1, y1});
        };
        region(CanvasKey(canvas), head.value(), true, 0, 0, 0, 0);
        const float alpha = CanvasGroup::EffectiveAlpha(canvas->transform()->parent());
        const Clip clip = InheritedClip(canvas->transform());
        s.items.clear();
        // The same arguments as in RenderCanvas, so the digest describes the list that would be
        // drawn.
        Gather(canvas->transform(), alpha, clip, true, canvas->scaleFactor(), canvas, ViewOf(canvas), s.items);
        ui.Mix(static_cast<uint64_t>(s.items.size()));
        for (const Item& it : s.items) {
            // Under a cover nothing changes what the screen shows.
            if (CoversScreen(it, canvas)) {
                // Starting afresh also loses this canvas's own head, so its value and its region
                // are added again below.
                ui.Restart();
                restarted = true;
                // Regions drawn into a target texture stay, since a cover on the screen does not
                // hide that texture's content.
                std::erase_if(regions, [](const ScreenRegion& r) { return r.screenOnly; });
                ui.Mix(head.value());
                region((uint64_t{4} << 56) | static_cast<uint32_t>(canvas->GetInstanceID()), head.value(), true, 0, 0,
                       0, 0);
            }
            // A graphic made where a destroyed one was must not pass for it.
            RenderDigest g;
            g.Mix(it.graphic->GetInstanceID());
            g.Mix(it.graphic->meshVersion());
            g.Mix(it.graphic->transform()->version());
            g.Mix(it.tint.r), g.Mix(it.tint.g), g.Mix(it.tint.b), g.Mix(it.tint.a);
            g.Mix(it.clip.on), g.Mix(it.clip.x0), g.Mix(it.clip.y0), g.Mix(it.clip.x1), g.Mix(it.clip.y1);
            const std::shared_ptr<Material>& mat =
                it.graphic->material() ? it.graphic->material() : Graphic::defaultMaterial();
            mat->AddToDigest(g);
            // Catches new pixels in the same texture. Signature can do without this, because a
            // batch refers to the texture and holds none of its pixels.
            for (const UiMesh::Part& part : it.mesh->parts()) g.Mix(part.texture ? part.texture->contentVersion() : 0);
            ui.Mix(g.value());
            const uint64_t key = (uint64_t{5} << 56) | static_cast<uint32_t>(it.graphic->GetInstanceID());
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // Without known bounds the region is marked `whole`, so a change to the graphic is not
            // tied to a rectangle.
            const bool bounded = onScreen && ScreenBounds(it, x0, y0, x1, y1);
            region(key, g.value(), !bounded, x0, y0, x1, y1);
        }
    }
    // The cover hides what was mixed into the caller's digest earlier as well, so the restart is
    // passed on.
    if (restarted) d.Restart();
    d.Mix(ui.value());
    for (const ScreenRegion& r : regions) d.AddRegion(r);
    // Walking may have built meshes and packed glyphs: take the counters as they are now.
    last = {true,      ChangeEpoch::value(), CurrentRenderSerial(), PlainFields(),
            restarted, ui.value(),           std::move(regions)};
}

void UiRenderer::RenderCanvases() {
    // RenderCanvas only adds to this count, so it is reset once per pass and sums up all canvases.
    S().drawCalls = 0;
    for (Canvas* c : CanvasesInDrawOrder())
        if (Renderer::BeginPart(CanvasKey(c))) RenderCanvas(c);
}

int UiRenderer::lastDrawCalls() { return S().drawCalls; }
uint64_t UiRenderer::rebuildCount() { return S().rebuilds; }
// Frees the canvas's batches and their meshes; a canvas that was never drawn has no entry, and
// nothing happens.
void UiRenderer::Forget(const Canvas* canvas) { S().caches.erase(canvas); }

}  // namespace Engine::UI
