/*
 * Keeps a list of enabled canvases and, once a frame, fits each active root canvas to the screen
 * or to its camera's view before marked layouts are rebuilt. Enabling a canvas lists it and, the
 * first time, installs the frame hook and the render pass. Questions about scale, camera and draw
 * order are answered by walking up the parents past disabled canvases, so a nested canvas takes
 * its scale and camera from the topmost enabled one.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/UiRenderer.hpp"

namespace Engine::UI {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}

void Install() {
    static const bool installed = [] {
        FrameHooks::Add(FramePhase::AfterLateUpdate, &Canvas::ForceUpdateCanvases, 500);
        // After the cameras' pass (order 0), before anything drawn on top of everything.
        Renderer::AddPass(&UiRenderer::RenderCanvases, UiRenderer::kPassOrder, &UiRenderer::AddToDigest);
        return true;
    }();
    (void)installed;
}

bool Differs(Vector3 a, Vector3 b) { return a.x != b.x || a.y != b.y || a.z != b.z; }
}  // namespace

Canvas::~Canvas() { Unregister(); }

void Canvas::VisitReferences(ReferenceVisitor& visit) { visit(worldCamera); }

void Canvas::OnEnable() {
    Install();
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void Canvas::OnDisable() { Unregister(); }

// Runs from both OnDisable and the destructor, so registered_ makes a second call leave the list
// alone; the renderer is told to forget the canvas either way.
void Canvas::Unregister() {
    UiRenderer::Forget(this);
    if (!registered_) return;
    auto& l = Registry();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    registered_ = false;
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Registry(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk does not stop at the first match: the last enabled canvas found is the topmost one.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }

int Canvas::renderOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // The nearest enabled ancestor decides, itself asking upwards: under a root of order 5, a
    // nested canvas with sortingOrder 9 and no override draws at 5.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c->renderOrder();
    return sortingOrder;
}

Camera* Canvas::drawCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->worldCamera.get();
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    if (Camera* cam = drawCamera()) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Without a camera, canvas world units are screen pixels, so x and y pass through.
    return {world.x, world.y};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
    if (Camera* cam = drawCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, rootCanvas()->planeDistance});
    return {screen.x, screen.y, 0.0f};
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    float pw = static_cast<float>(Screen::width()), ph = static_cast<float>(Screen::height());
    if (cam) {
        const Rect pr = cam->pixelRect();
        pw = pr.width;
        ph = pr.height;
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(pw, ph) : 1.0f;
    // Written as a negation so that NaN falls back to 1 as well, like zero and negative factors;
    // the divisions below need s above zero.
    if (!(s > 0.0f)) s = 1.0f;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // For a 1920x1080 overlay with s = 2 the rect is 960x540 units, and the scale of 2 set below
    // stretches it back over the whole screen.
    rt->SetSizeDelta({pw / s, ph / s});
    Vector3 position{pw * 0.5f, ph * 0.5f, 0.0f};
    Quaternion rotation{};
    float worldScale = s;
    if (cam) {
        const Transform* ct = cam->transform();
        rotation = ct->rotation();
        position = ct->position() + rotation * Vector3{0.0f, 0.0f, planeDistance};
        // Twice orthographicSize is the view's height in world units: with size 5, 1080 pixels and
        // s = 1, one canvas unit is 10 / 1080, so the canvas's 1080 units span 10.
        worldScale = s * (ph > 0.0f ? 2.0f * cam->orthographicSize / ph : 1.0f);
    }
    if (Differs(rt->position(), position)) rt->SetPosition(position);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    const Vector3 scale{worldScale, worldScale, worldScale};
    if (Differs(rt->localScale(), scale)) rt->SetLocalScale(scale);
    if (s != scaleFactor_) {
        scaleFactor_ = s;
        ++scaleVersion_;
    }
}

void Canvas::ForceUpdateCanvases() {
    SafeArea::Poll();
    const auto list = Registry();
    for (Canvas* c : list)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootPlacement();
    // Comes last so that layouts are computed from the root sizes just set.
    LayoutRebuilder::RebuildMarked();
}

}  // namespace Engine::UI
