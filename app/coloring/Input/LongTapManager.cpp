/*
 * Places the long-tap marker, drives its fill and turns progress into start and finish events.
 * SetProgress compares each value with the remembered one and raises an event on arriving at 1 or
 * 0. StartLongTap and DoLongTap both position the marker through MarkerPoint, and DoLongTap also
 * schedules the action stored by Init. Awake has to come first, as it caches the material and the
 * base scale used later.
 */
#include "app/coloring/Input/LongTapManager.hpp"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"

using namespace Engine;

namespace Tintora::Coloring {
namespace {

// The action is taken by value so the coroutine keeps its own copy across the wait; a reference
// could dangle by the next frame.
Routine AfterAFrame(std::function<void()> action) {
    co_await NextFrame();
    action();
}

}  // namespace

void LongTapManager::Awake() {
    _mainCamera = Camera::main();
    if (Transform* t = longTapTransform.get()) {
        _initScale = t->localScale();
        if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) _progressMaterial = r->sharedMaterial();
    }
    _prevProgress = 0.0f;
    if (_progressMaterial) _progressMaterial->SetFloat(SliderValue, 0.0f);
}

void LongTapManager::Init(std::function<void(Vector2, float)> longTap) { _longTapAction = std::move(longTap); }

void LongTapManager::SetProgress(float progress) {
    // Written as a negation so that NaN is dropped too; a repeated 1 stops here and raises no
    // second start event.
    if (!(std::fabs(progress - _prevProgress) > std::numeric_limits<float>::denorm_min())) return;
    if (_progressMaterial) _progressMaterial->SetFloat(SliderValue, progress);
    if (progress == 1.0f)
        onLongTapStarted.Raise();
    else if (progress == 0.0f)
        onLongTapFinished.Raise();
    // Stored after the event, so a listener called by Raise still reads the former value from
    // progress().
    _prevProgress = progress;
}

Camera* LongTapManager::MainCamera() {
    if (!_mainCamera) _mainCamera = Camera::main();
    return _mainCamera.get();
}

Vector3 LongTapManager::MarkerPoint(Vector2 screen) {
    Camera* c = MainCamera();
    const Vector3 w = c ? c->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : Vector3{};
    return {w.x, w.y, MarkerZ};
}

void LongTapManager::StartLongTap(Vector2 initScreenPosition, float scale) {
    Transform* t = longTapTransform.get();
    if (!t) return;
    t->SetPosition(MarkerPoint(initScreenPosition));
    // Keeps its size on the screen at any zoom.
    t->SetLocalScale(_initScale * scale);
}

void LongTapManager::DoLongTap(Vector3 screenPosition) {
    const Vector3 w = MarkerPoint({screenPosition.x, screenPosition.y});
    if (Transform* t = longTapTransform.get()) t->SetPosition(w);
    if (!isActiveAndEnabled()) return;
    // The component can be gone a frame later, so the lambda holds a Ref and tests it; w is
    // copied, so later finger movement does not shift the point.
    Ref<LongTapManager> self(this);
    StartCoroutine(this, AfterAFrame([self, w] {
                       if (self && self->_longTapAction) self->_longTapAction({w.x, w.y}, LongTapOffset);
                   }));
}

void LongTapManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(longTapTransform); }

}  // namespace Tintora::Coloring
