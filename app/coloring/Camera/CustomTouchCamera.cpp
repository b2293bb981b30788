/*
 * Fits an orthographic camera to a picture in Init, which sets the zoom range, panel margins and
 * home position that later methods read. The input handlers pass gestures on to the base
 * controller and raise events for taps, long taps and zoom. Pan bounds depend on the current
 * orthographic size, so they have to be recomputed once the size changes. The ignoreSpring flag
 * ties fitting and the animated zoom-out to the clamp overrides: while it is set, positions pass
 * through unclamped.
 */
#include "app/coloring/Camera/CustomTouchCamera.hpp"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void CustomTouchCamera::Start() {
    TouchCameraController::Start();
    if (TouchInputController* in = inputController.get()) {
        // The lambdas hold a raw this, so both subscriptions name this as owner and OnDestroy
        // removes them by that owner.
        in->onLongTapProgress.Subscribe([this](float p, Vector2 at) { InputLongTapProgress(p, at); }, this);
        in->onLongTapStop.Subscribe([this] { StopLongTap(); }, this);
        _longTapSubscribed = true;
    }
}

void CustomTouchCamera::OnDestroy() {
    if (_longTapSubscribed) {
        if (TouchInputController* in = inputController.get()) {
            in->onLongTapProgress.UnsubscribeOwner(this);
            in->onLongTapStop.UnsubscribeOwner(this);
        }
        _longTapSubscribed = false;
    }
    TouchCameraController::OnDestroy();
}

void CustomTouchCamera::Init(Vector2 imageSize) {
    Camera* c = cam.get();
    if (!c) return;
    // A picture replacing another ends the old one's zoom-out.
    Tweens::Kill(c);
    Tweens::Kill(c->transform());
    _imageSize = imageSize;
    // Set after the kills, because the OnKill handler of a running zoom-out clears this flag.
    ignoreSpring = true;
    const CameraScreenArea area = screenArea ? screenArea() : CameraScreenArea{};
    _botBoundaryPx = std::max(0.0f, area.botBoundaryPx);
    _topBoundaryPx = std::max(0.0f, area.topBoundaryPx);
    _initBoundariesMin = {-BoundsShare * imageSize.x, -BoundsShare * imageSize.y};
    _initBoundariesMax = {BoundsShare * imageSize.x, BoundsShare * imageSize.y};
    c->rect = Rect(0.0f, std::clamp(area.bottomRelative, 0.0f, 0.9f), 1.0f, 1.0f);
    const float aspect = c->aspect() > 0.0f ? c->aspect() : 1.0f;
    const bool tablet = gameConfig && gameConfig->IsTablet();
    // The size must cover the height and the width divided by aspect: a 10 by 10 picture at aspect
    // 0.5 gives max(10, 20) * 0.49 = 9.8 on a phone.
    float fit = std::max(imageSize.y, imageSize.x / aspect) * (tablet ? TabletFit : PhoneFit);
    // Under a notch the top buttons move down with the safe area, and over a home bar the
    // bottom panel moves up: the picture shrinks to what is left of the view it would have on a
    // screen without them, so the buttons stay clear of it.
    const float view = static_cast<float>(Screen::height()) - _botBoundaryPx;
    const float bottomInset = std::max(0.0f, area.bottomInsetPx);
    // The test on view keeps the divisor positive. With a view of 2000, a top of 100 and an inset
    // of 50, fit grows by 2050 / 1900, about 1.08.
    if (_topBoundaryPx > 0.0f && view > _topBoundaryPx) fit *= (view + bottomInset) / (view - _topBoundaryPx);
    // An empty canvas still leaves a usable camera.
    if (!(fit > 0.0f) || !std::isfinite(fit)) fit = 1.0f;
    // The closest size is a tenth of the widest, so 9.8 gives 0.98. HomePosition reads camZoomMax,
    // so it has to be set before home is taken below.
    camZoomMax = fit;
    camZoomMin = fit / 10.0f;
    c->orthographicSize = fit;
    ComputeCamBoundaries();
    const Vector3 home = HomePosition();
    c->transform()->SetPosition(home);
    // All three positions move with the camera, so no pan from an earlier picture is left in them.
    lastFramePosition = targetPositionClamped = dragStartCamPos = home;
    scrollVelocity = cameraVelocity = {};
    ignoreSpring = false;
    // Uses the boundary pixels stored above, so it has to follow them.
    InitEdgeAreaColoring();
}

Vector3 CustomTouchCamera::HomePosition() const { return {0.0f, GetOffsetByOrthoSize(camZoomMax), CameraZ}; }

float CustomTouchCamera::GetOffsetByOrthoSize(float size) const {
    const float free = static_cast<float>(Screen::height()) - _botBoundaryPx;
    // Turns the top margin into world units in proportion to the size: size 9.8 with 100 px on top
    // of 1960 free pixels gives 0.5. Without free height there is no offset.
    return free > 0.0f ? size * _topBoundaryPx / free : 0.0f;
}

float CustomTouchCamera::GetScaleFactor() const {
    return cam && camZoomMax > 0.0f ? cam->orthographicSize / camZoomMax : 1.0f;
}

void CustomTouchCamera::ComputeCamBoundaries() {
    Camera* c = cam.get();
    if (!c) return;
    const float s = c->orthographicSize, a = c->aspect();
    const float off = GetOffsetByOrthoSize(s);
    _initOffsetY = off;
    // The min and max against 0 and off keep the centred position inside the bounds at every size.
    // Zooming in widens the range: for a 10 wide picture at aspect 0.5, the left bound is -5.5 +
    // 1.225 = -4.275 at size 9.8 and about -5.38 at size 0.98.
    boundaryMin.x = std::min(0.0f, _initBoundariesMin.x + 0.25f * s * a);
    boundaryMin.y = std::min(off, _initBoundariesMin.y + 0.25f * s);
    boundaryMax.x = std::max(0.0f, _initBoundariesMax.x - 0.25f * s * a);
    boundaryMax.y = std::max(off, _initBoundariesMax.y + 2.0f * off - 0.25f * s);
}

Vector3 CustomTouchCamera::GetClampToBoundaries(Vector3 position, bool includeSpringMargin) {
    if (ignoreSpring) return position;
    return TouchCameraController::GetClampToBoundaries(position, includeSpringMargin);
}

Vector3 CustomTouchCamera::ComputeOverdragSpringBackVector(Vector3 position) {
    // A zero vector means no pull back, which would otherwise work against a fit or zoom-out in
    // progress.
    if (ignoreSpring) return {};
    return TouchCameraController::ComputeOverdragSpringBackVector(position);
}

void CustomTouchCamera::InitEdgeAreaColoring() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Screen y grows upward here, so the top line is measured down from the height. A 1000 px wide
    // screen gets side lines at 80 and 920.
    leftEdgeAreaColoring = 0.08f * w;
    rightEdgeAreaColoring = w - leftEdgeAreaColoring;
    topEdgeAreaColoring = h - _topBoundaryPx - 0.02f * h;
    botEdgeAreaColoring = _botBoundaryPx + 0.02f * h;
}

void CustomTouchCamera::InputControllerOnInputClick(Vector2 clickPosition, bool isDoubleClick, bool isLongTap) {
    (void)isDoubleClick;
    // Long taps are dropped because InputLongTapProgress raises their own event. A double click
    // counts as a plain tap.
    if (isLongTap || !isActiveAndEnabled() || !cam) return;
    const Vector3 world = ScreenToWorld(clickPosition);
    onTap.Raise({world.x, world.y}, TapOffset);
}

void CustomTouchCamera::InputControllerOnDragStart(Vector2 dragPosStart, bool isLongTap) {
    // Stays set until the drag or the long tap stops; InputControllerOnPinchStart reads it.
    _isLongTapDrag = isLongTap;
    onLongTapProgress.Raise(isLongTap ? 1.0f : 0.0f);
    if (isLongTap)
        onLongTap.Raise(dragPosStart);
    else
        onLongTapProgress.Raise(0.0f);
    TouchCameraController::InputControllerOnDragStart(dragPosStart, isLongTap);
}

void CustomTouchCamera::InputControllerOnDragUpdate(Vector2 dragPosStart, Vector2 dragPosCurrent,
                                                    Vector2 correctionOffset) {
    // A drag that belongs to a scene object cancels the pan, so later updates stop at the
    // isDragging test.
    if (isDraggingSceneObject) {
        isDragging = false;
        return;
    }
    if (!isDragging || !cam) return;
    if (EyedropperActive()) {
        // The loupe follows the finger; the picture holds still under it.
        onLongTap.Raise(dragPosCurrent);
        MoveCameraIfEdgeScreenHasTouched(dragPosCurrent);
        return;
    }
    // The target is worked out from where the camera stood when the drag began, not from the last
    // update, so rounding errors do not add up.
    const Vector3 v = GetDragVector(dragPosStart, dragPosCurrent + correctionOffset);
    targetPositionClamped = GetClampToBoundaries(dragStartCamPos - v, false);
}

void CustomTouchCamera::MoveCameraIfEdgeScreenHasTouched(Vector2 pointer) {
    Camera* c = cam.get();
    if (!c) return;
    if (pointer.x >= leftEdgeAreaColoring && pointer.x <= rightEdgeAreaColoring && pointer.y >= botEdgeAreaColoring &&
        pointer.y <= topEdgeAreaColoring)
        return;
    const Vector3 camPos = c->transform()->position();
    const Vector3 camScreen = c->WorldToScreenPoint(camPos);
    Vector2 dir = pointer - Vector2{camScreen.x, camScreen.y};
    // Normalising makes the step length independent of the finger's distance: a direction of (0.6,
    // 0.8) moves the target by (0.12, 0.16). A pointer on the camera's own screen point gives no
    // direction, which avoids dividing by zero.
    dir = dir.Magnitude() > 0.00001f ? dir / dir.Magnitude() : Vector2{};
    const Vector3 next{camPos.x + dir.x * EdgeScrollStep, camPos.y + dir.y * EdgeScrollStep, CameraZ};
    // A finger resting at an edge must not carry the view away from the picture.
    targetPositionClamped = GetClampToBoundaries(next, false);
}

void CustomTouchCamera::InputControllerOnDragStop(Vector2 dragStopPos, Vector2 dragFinalMomentum) {
    TouchCameraController::InputControllerOnDragStop(dragStopPos, dragFinalMomentum);
    _isLongTapDrag = false;
    onLongTapProgress.Raise(0.0f);
}

void CustomTouchCamera::InputControllerOnPinchStart(Vector2 pinchCenter, float pinchDistance) {
    // During a long-tap drag the progress stays as it is, so a second finger does not reset it.
    if (!_isLongTapDrag) onLongTapProgress.Raise(0.0f);
    TouchCameraController::InputControllerOnPinchStart(pinchCenter, pinchDistance);
}

void CustomTouchCamera::InputControllerOnPinchUpdate(Vector2 pinchCenter, float pinchDistance,
                                                     float pinchStartDistance) {
    // The base class goes first because the two calls below read the orthographic size it leaves.
    TouchCameraController::InputControllerOnPinchUpdate(pinchCenter, pinchDistance, pinchStartDistance);
    PullTowardHomeWhileZoomingOut();
    UpdateNumbersZoom();
}

void CustomTouchCamera::PullTowardHomeWhileZoomingOut() {
    Camera* c = cam.get();
    if (!c || !isPinching) return;
    const float size = c->orthographicSize;
    // Zooming in is left alone, and the second test keeps the divisor of t above zero.
    if (size <= pinchStartSize || camZoomMax <= pinchStartSize) return;
    // The bounds still allow a pan at the widest zoom, so a pinch out after a pan would end
    // with the picture off to one side; the way out leads back to where Init placed it instead,
    // reached exactly at the widest zoom.
    const float t = std::clamp((size - pinchStartSize) / (camZoomMax - pinchStartSize), 0.0f, 1.0f);
    const Vector3 home = HomePosition();
    Transform* tr = c->transform();
    const Vector3 p = tr->position();
    // With a pinch started at size 5 and a widest size of 10, size 7.5 gives t = 0.5, so a camera
    // at x = 4 moves to x = 2.
    const Vector3 pulled{p.x + (home.x - p.x) * t, p.y + (home.y - p.y) * t, p.z};
    tr->SetPosition(pulled);
    // At the widest zoom the controller's stored positions take the new place too, so they do not
    // hold a target away from home.
    if (t >= 1.0f) lastFramePosition = targetPositionClamped = pulled;
}

void CustomTouchCamera::InputControllerOnPinchStop() {
    onLongTapProgress.Raise(0.0f);
    TouchCameraController::InputControllerOnPinchStop();
    ShowZoomButton();
}

void CustomTouchCamera::InputLongTapProgress(float progress, Vector2 position) {
    onLongTapProgress.Raise(progress);
    // Exact comparison is intended for the two end values; anything between them raises the
    // progress event alone.
    if (progress == 0.0f)
        onLongTapStart.Raise(position, GetScaleFactor());
    else if (progress == 1.0f)
        onLongTap.Raise(position);
}

void CustomTouchCamera::StopLongTap() {
    onLongTapProgress.Raise(0.0f);
    _isLongTapDrag = false;
    // Ends the gesture through the normal drag stop, with zero momentum so the view does not glide
    // on.
    InputControllerOnDragStop({}, {});
}

void CustomTouchCamera::UpdateNumbersZoom() {
    if (!cam) return;
    const float range = camZoomMax - camZoomMin;
    // The inner min keeps the lower limit from exceeding the upper one, which std::clamp does not
    // allow.
    const float size = std::clamp(cam->orthographicSize, std::min(camZoomMin, camZoomMax), camZoomMax);
    const float t = range > 0.0f ? 1.0f - (size - camZoomMin) / range : 0.0f;
    // Maps the widest zoom to 0.33 and the closest to 0.001. With a range of 1 to 10, size 5.5
    // gives t = 0.5 and a value of 0.1655.
    updateZoomAction.Raise(0.33f - 0.329f * std::clamp(t, 0.0f, 1.0f));
}

void CustomTouchCamera::ShowZoomButton() {
    if (!cam) return;
    // The 0.1 margin hides the button when the view is almost fully out: 9.75 against a widest
    // size of 9.8 counts as out.
    updateZoomButton.Raise(camZoomMax - cam->orthographicSize > 0.1f);
}

void CustomTouchCamera::SubscribeZoomButton(std::function<void(bool)> action) {
    if (action) updateZoomButton.Subscribe(std::move(action));
}

// Without a camera this returns at once and onComplete is not run.
void CustomTouchCamera::DoZoomOut(std::function<void()> onComplete) {
    Camera* c = cam.get();
    if (!c) return;
    // Size and position are animated under separate targets, so both have to be killed before new
    // tweens start.
    Tweens::Kill(c);
    Tweens::Kill(c->transform());
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
    // Seven size units per second, but at least half a second: from 1 to 9.8 takes about 1.26 s,
    // from 8 to 9.8 takes 0.5 s.
    const float duration = std::max((camZoomMax - c->orthographicSize) / 7.0f, 0.5f);
    // The callbacks hold references they test first, since the component or the camera may be gone
    // before the tween ends.
    Ref<CustomTouchCamera> self(this);
    Ref<Camera> camRef(c);
    Tweens::To(
        TweenTarget(c), [camRef] { return camRef ? camRef->orthographicSize : 0.0f; },
        [camRef](float v) {
            if (camRef) camRef->orthographicSize = v;
        },
        camZoomMax, duration)
        .SetEase(Ease::OutSine)
        .OnStart([self] {
            if (self) self->ignoreSpring = true;
        })
        .OnUpdate([self] {
            if (self) self->UpdateNumbersZoom();
        })
        .OnComplete([self, onComplete] {
            if (!self) return;
            self->updateZoomButton.Raise(false);
            // Bounds are refitted to the final size before the caller's callback, which still runs
            // with clamping off.
            self->ComputeCamBoundaries();
            if (onComplete) onComplete();
            self->ignoreSpring = false;
        })
        .OnKill([self] {
            if (!self) return;
            // An interrupted zoom-out must restore clamping as well, and the bounds are refitted
            // to the size it had reached.
            self->ignoreSpring = false;
            self->ComputeCamBoundaries();
        });
    Tweens::Move(c->transform(), {0.0f, GetOffsetByOrthoSize(camZoomMax), CameraZ}, duration);
}

void CustomTouchCamera::FinishColoring(std::function<void()> onComplete) { DoZoomOut(std::move(onComplete)); }

void CustomTouchCamera::RefreshCamera() {
    Camera* c = cam.get();
    dragStartCamPos = {};
    scrollVelocity = cameraVelocity = {};
    pinchStartSize = 0.0f;
    timeRealDragStop = 0.0f;
    isPinching = isDragging = false;
    dragMoveVectors.clear();
    _isLongTapDrag = false;
    const Vector3 home = HomePosition();
    lastFramePosition = targetPositionClamped = home;
    if (c) {
        Tweens::Kill(c);
        Tweens::Kill(c->transform());
        c->transform()->SetPosition(home);
        // Has to precede ComputeCamBoundaries below, which derives the bounds from this size.
        c->orthographicSize = camZoomMax;
    }
    ignoreSpring = false;
    ComputeCamBoundaries();
    SetEnabled(true);
}

std::optional<std::string> CustomTouchCamera::DumpText() const {
    if (!cam) return std::nullopt;
    std::ostringstream s;
    // The classic locale keeps a point as decimal mark whatever the global locale is, giving text
    // such as "size 9.8000 zoom 0.9800..9.8000 at 0.0000 0.5000".
    s.imbue(std::locale::classic());
    s.setf(std::ios::fixed);
    s.precision(4);
    const Vector3 p = cam->transform()->position();
    s << "size " << cam->orthographicSize << " zoom " << camZoomMin << ".." << camZoomMax << " at " << p.x << ' '
      << p.y;
    return s.str();
}

}  // namespace Tintora::Coloring
