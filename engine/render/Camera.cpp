/*
 * Keeps a list of the enabled cameras and turns each into GL draws, on the screen or into its
 * target texture. The drawing pass, RenderCameras, calls Render, which clears the view, picks
 * renderers by layer, sorts and draws them, then puts the GL state back. Digests sum up what
 * affects a picture, so that an unchanged target can be left alone. The projection and both
 * screen/world conversions rest on pixelRect, so they agree on what is visible.
 */
#include "engine/render/Camera.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Window.hpp"

namespace Engine {
namespace {

// Raw pointers in the order of enabling, not owned. OnDisable must take a camera out before it
// dies.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> list;
    return list;
}

// Sort keys are copied here once per renderer, so comparisons need not go back to the transform or
// material.
struct DrawItem {
    float z;
    int sortingOrder;
    int queue;
    int id;
    RendererComponent* renderer;
};

}  // namespace

// Covers a camera destroyed while still enabled; after an earlier OnDisable this does nothing.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    // A function-local static runs its initialiser once, so the pass is added by the first camera
    // enabled and not again.
    static const int pass = Renderer::AddPass(&Camera::RenderCameras, 0, &Camera::DigestCameras);
    (void)pass;
    // Guards against a second entry, which would make the camera draw twice in a frame.
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (!registered_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

// "First" means enabled earliest, as the registry keeps that order; depth plays no part.
Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject()->name() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> list = Registry();
    // Stable, so cameras of equal depth keep their order of enabling and do not swap between
    // frames.
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return list;
}

void Camera::TargetSize(int& width, int& height) const {
    if (targetTexture) {
        width = targetTexture->width();
        height = targetTexture->height();
    } else {
        width = Screen::width();
        height = Screen::height();
    }
}

Rect Camera::pixelRect() const {
    int w = 0, h = 0;
    TargetSize(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Both edges are clamped, not the size: on a target 200 wide, x -0.25 with width 1 gives
    // -50..150, cut to 0..150.
    const float x0 = std::clamp(rect.x * fw, 0.0f, fw), x1 = std::clamp((rect.x + rect.width) * fw, 0.0f, fw);
    const float y0 = std::clamp(rect.y * fh, 0.0f, fh), y1 = std::clamp((rect.y + rect.height) * fh, 0.0f, fh);
    // A negative width or height collapses to an empty view instead of an inverted one.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorld() const {
    const Transform* t = transform();
    // The transform's scale is left out, so a scaled parent does not change how much the camera
    // shows.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorld().Inverse(); }

// A point 10 units ahead has z 10, which the flip turns into -10, where Ortho expects things in
// front of the eye.
Matrix4x4 Camera::projectionMatrix() const {
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // GL's eye space looks down -z; ours looks down +z.
    Matrix4x4 flip;
    flip.At(2, 2) = -1.0f;
    return Matrix4x4::Ortho(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane) * flip;
}

// Pixels go to -1..1 across the view, then to world units. With a 200x100 view at the origin and
// size 5, halfW is 10, so (150, 50) becomes (5, 0) in camera space. An empty view maps every point
// to the camera's axis.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    float nx = 0.0f, ny = 0.0f;
    if (r.width > 0.0f && r.height > 0.0f) {
        nx = (screen.x - r.x) / r.width * 2.0f - 1.0f;
        ny = (screen.y - r.y) / r.height * 2.0f - 1.0f;
    }
    return cameraToWorld().MultiplyPoint({nx * halfW, ny * halfH, screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect r = pixelRect();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    const Vector3 c = worldToCameraMatrix().MultiplyPoint(world);
    // A zero half size would divide by zero; the point then lands in the middle of the view.
    const float nx = halfW > 0.0f ? c.x / halfW : 0.0f, ny = halfH > 0.0f ? c.y / halfH : 0.0f;
    return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, c.z};
}

void Camera::Render() {
    const Rect r = pixelRect();
    // Edges are rounded, not sizes, so two views that share an edge round it to the same pixel and
    // leave no gap.
    const int x0 = Mathf::RoundToInt(r.xMin()), y0 = Mathf::RoundToInt(r.yMin());
    const int x1 = Mathf::RoundToInt(r.xMax()), y1 = Mathf::RoundToInt(r.yMax());
    if (x1 <= x0 || y1 <= y0) return;
    // On screen, only the part of the frame being drawn again.
    int sx0 = x0, sy0 = y0, sx1 = x1, sy1 = y1;
    GLuint framebuffer = Renderer::screenFramebuffer();
    if (targetTexture) {
        framebuffer = targetTexture->framebuffer();
        if (!framebuffer) return;
        targetTexture->MarkDrawnInto();
    } else if (!Renderer::ClipToScreenPart(sx0, sy0, sx1, sy1)) {
        return;
    }

    // Render can be called at any moment, so the caller's framebuffer, viewport and scissor switch
    // are noted here and put back at the end.
    GLint previousFramebuffer = 0, previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport stays the full view even when only part is redrawn; shrinking it would squeeze
    // the picture. The scissor alone narrows the drawing.
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // Needed before the clear: glClear ignores the viewport but obeys the scissor, so without it
    // the whole target would be wiped.
    glEnable(GL_SCISSOR_TEST);
    glScissor(sx0, sy0, sx1 - sx0, sy1 - sy0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const Vector4 previousTarget = Graphics::targetParams();
    Graphics::SetTarget(x1 - x0, y1 - y0, samples);
    if (clearFlags != ClearFlags::Nothing) {
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        // glClear obeys the write masks too, so a mask left off by an earlier draw would keep old
        // depth or colour.
        glDepthMask(GL_TRUE);
        if (clearFlags == ClearFlags::SolidColor) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }
    Graphics::SetDrawState();

    std::vector<DrawItem> items;
    items.reserve(RendererComponent::enabledRenderers().size());
    for (RendererComponent* rc : RendererComponent::enabledRenderers()) {
        const int layer = rc->gameObject()->layer();
        // The range test comes first because shifting a 32-bit mask by a negative amount or by 32
        // and more is undefined. Layer 5 is seen when bit 0x20 is set.
        if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) continue;
        const auto& m = rc->sharedMaterial();
        const int queue = m ? m->renderQueue() : 0;
        items.push_back(DrawItem{rc->transform()->position().z, rc->sortingOrder, queue, rc->GetInstanceID(), rc});
    }
    // Back to front; then sorting order, render queue, and the one made first.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.queue != b.queue) return a.queue < b.queue;
        // The id settles full ties, so std::sort, which is not stable, still gives the same order
        // each frame.
        return a.id < b.id;
    });
    DrawContext context{this, projectionMatrix() * worldToCameraMatrix()};
    for (const DrawItem& item : items) item.renderer->Draw(context);

    Graphics::SetTarget(static_cast<int>(previousTarget.x), static_cast<int>(previousTarget.y),
                        static_cast<int>(previousTarget.z));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
}

// A setting that changes the picture must be mixed in here, or a camera with a target would keep
// showing its old picture after the setting changes.
void Camera::AddToDigest(RenderDigest& d) const {
    d.Mix(GetInstanceID());
    d.Mix(transform()->version());
    d.Mix(orthographicSize);
    d.Mix(static_cast<int>(clearFlags));
    d.Mix(backgroundColor.r), d.Mix(backgroundColor.g), d.Mix(backgroundColor.b), d.Mix(backgroundColor.a);
    d.Mix(cullingMask);
    d.Mix(rect.x), d.Mix(rect.y), d.Mix(rect.width), d.Mix(rect.height);
    d.Mix(depth), d.Mix(nearClipPlane), d.Mix(farClipPlane);
    d.Mix(targetTexture.get());
    d.Mix(targetTexture ? targetTexture->width() : 0), d.Mix(targetTexture ? targetTexture->height() : 0);
}

void Camera::DigestCameras(RenderDigest& d) {
    RenderDigest screen;
    for (const Camera* c : Registry()) {
        c->AddToDigest(screen);
        if (!c->targetTexture) continue;
        // A target may be shown above a cover that hides the rest.
        const uint64_t target = c->TargetDigest();
        d.MixKept(target);
        ScreenRegion r;
        // The top byte separates target cameras (1) from the screen (2). The cast to uint32_t
        // keeps a negative id from spreading its sign into that byte.
        r.key = (uint64_t{1} << 56) | static_cast<uint32_t>(c->GetInstanceID());
        r.value = target;
        r.screenOnly = false;
        d.AddRegion(r);
    }
    for (const RendererComponent* rc : RendererComponent::enabledRenderers()) rc->AddToDigest(screen);
    d.Mix(screen.value());
    ScreenRegion r;
    r.key = uint64_t{2} << 56;
    r.value = screen.value();
    d.AddRegion(r);
}

uint64_t Camera::TargetDigest() const {
    RenderDigest d;
    AddToDigest(d);
    // A new context generation changes the digest by itself, so the target is drawn again even if
    // the scene stood still.
    d.Mix(Window::contextGeneration());
    for (const RendererComponent* rc : RendererComponent::enabledRenderers()) {
        const int layer = rc->gameObject()->layer();
        // Must match the layer test in Render: a renderer drawn but not counted here could change
        // without a redraw.
        if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) continue;
        rc->AddToDigest(d);
    }
    return d.value();
}

void Camera::RenderIntoTarget(bool force) {
    // A target keeps its picture from frame to frame: drawing the same again (a still picture
    // under moving UI) only costs time.
    const RenderTexture* target = targetTexture.get();
    // The cheap comparisons come first, as TargetDigest walks all enabled renderers. A content
    // version that moved since our last draw also forces a redraw.
    if (!force && drawn_.target == target && drawn_.content == target->contentVersion() &&
        drawn_.digest == TargetDigest())
        return;
    Render();
    // Taken after drawing, as drawing may bring meshes up to date.
    drawn_ = {target, TargetDigest(), target->contentVersion()};
}

void Camera::RenderCameras() {
    const auto cameras = allCameras();
    const bool force = Renderer::drawingWhole();
    // Targets first, so that a screen camera showing one sees this frame's picture.
    for (Camera* c : cameras)
        if (c->targetTexture) c->RenderIntoTarget(force);
    // Comes after the targets, since a target may still be visible above the cover.
    if (Renderer::screenHidden()) return;
    for (Camera* c : cameras)
        if (!c->targetTexture) c->Render();
}

}  // namespace Engine
