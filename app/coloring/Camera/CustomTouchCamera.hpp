#pragma once
// The colouring screen's camera. Fits its zoom range and pan bounds to the picture and to the
// screen area between the bottom panel and the top unsafe area, turns a tap into a world point
// for the colouring engine, turns long-tap signals into the typed long-tap events, creeps toward
// the finger at the screen edges while the eyedropper is dragged, and zooms out animated.
//
// The input controller's wheel and ctrl+drag arrive as pinches, so a desktop zooms the same way.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/PerInstance.hpp"
#include "app/core/Events/OnLongTapEvent.hpp"
#include "app/core/Events/OnLongTapProgressEvent.hpp"
#include "app/core/Events/OnLongTapStartEvent.hpp"
#include "app/core/Events/OnTapEvent.hpp"
#include "app/core/Events/UpdateZoomEvent.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/TouchCameraController.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Coloring {

// What the screen's panels take from the view, as the colouring UI reports it.
struct CameraScreenArea {
    // Bottom panel height as a share of the screen height: the view starts above it.
    float bottomRelative = 0.0f;
    // Screen pixels under the bottom panel and under the top unsafe area (the notch).
    float botBoundaryPx = 0.0f;
    float topBoundaryPx = 0.0f;
    // Screen pixels of the bottom inset (a home bar), which the bottom panel rises above.
    float bottomInsetPx = 0.0f;
};

class CustomTouchCamera : public Engine::TouchCameraController {
    ENGINE_COMPONENT(CustomTouchCamera)
public:
    // Hit-test distance handed with every tap.
    static constexpr float TapOffset = 0.11f;
    static constexpr float CameraZ = -30.0f;
    static constexpr float PhoneFit = 0.49f;
    static constexpr float TabletFit = 0.63f;
    // Picture bounds as a share of its size either side of its centre.
    static constexpr float BoundsShare = 0.55f;
    // World units the camera creeps per drag update toward a finger at the edge.
    static constexpr float EdgeScrollStep = 0.2f;

    CustomTouchCamera() = default;

    Events::OnTapEvent onTap;
    Events::OnLongTapProgressEvent onLongTapProgress;
    Events::OnLongTapEvent onLongTap;
    Events::OnLongTapStartEvent onLongTapStart;
    Events::UpdateZoomEvent updateZoomAction;
    // True: the zoom-out button should show.
    Engine::Event<bool> updateZoomButton;

    // The edge-scroll lines in screen pixels; the colouring engine reads them as its screen bounds.
    float leftEdgeAreaColoring = 0.0f;
    float rightEdgeAreaColoring = 0.0f;
    float topEdgeAreaColoring = 0.0f;
    float botEdgeAreaColoring = 0.0f;
    // While set, clamping and spring-back are off (fitting, the zoom-out animation).
    Engine::PerInstance<bool> ignoreSpring{false};

    // --- set by the scene ---
    const Configs::GameConfig* gameConfig = nullptr;  // tablet or phone fit; phone when unset
    // The panels' share of the screen, read at Init; the whole screen when unset.
    std::function<CameraScreenArea()> screenArea;
    // Whether the eyedropper's loupe is shown: a drag then moves the loupe, not the camera.
    std::function<bool()> isEyedropperActive;

    // Fits the camera to a picture of this canvas size (world units) and centres it.
    void Init(Engine::Vector2 imageSize);
    // Widest zoom, centred, input on; the bounds stay as Init fitted them.
    void RefreshCamera();
    void SubscribeZoomButton(std::function<void(bool)> action);
    // Orthographic size over the widest zoom: 1 at the widest.
    float GetScaleFactor() const;
    // How far above the picture centre the camera stands at this orthographic size.
    float GetOffsetByOrthoSize(float size) const;
    void DoZoomOut(std::function<void()> onComplete);
    void FinishColoring(std::function<void()> onComplete);
    void UpdateNumbersZoom();
    void ShowZoomButton();
    // Kept for callers that clear the screen; the camera's listeners belong to the scene.
    void RemoveAllListeners() {}
    // Long-tap signals of the input controller.
    void InputLongTapProgress(float progress, Engine::Vector2 position);
    void StopLongTap();
    // Creeps toward a pointer past an edge line; nothing when it is inside them.
    void MoveCameraIfEdgeScreenHasTouched(Engine::Vector2 pointer);
    bool EyedropperActive() const { return isEyedropperActive && isEyedropperActive(); }

    float closestZoom() const { return camZoomMin; }
    float widestZoom() const { return camZoomMax; }
    Engine::Vector2 imageSize() const { return _imageSize; }
    bool isLongTapDrag() const { return _isLongTapDrag; }

    void ComputeCamBoundaries() override;
    Engine::Vector3 GetClampToBoundaries(Engine::Vector3 position, bool includeSpringMargin = false) override;
    Engine::Vector3 ComputeOverdragSpringBackVector(Engine::Vector3 position) override;
    std::optional<std::string> DumpText() const override;

protected:
    void Start() override;
    void OnDestroy() override;
    void InputControllerOnInputClick(Engine::Vector2 clickPosition, bool isDoubleClick, bool isLongTap) override;
    void InputControllerOnDragStart(Engine::Vector2 dragPosStart, bool isLongTap) override;
    void InputControllerOnDragUpdate(Engine::Vector2 dragPosStart, Engine::Vector2 dragPosCurrent,
                                     Engine::Vector2 correctionOffset) override;
    void InputControllerOnDragStop(Engine::Vector2 dragStopPos, Engine::Vector2 dragFinalMomentum) override;
    void InputControllerOnPinchStart(Engine::Vector2 pinchCenter, float pinchDistance) override;
    void InputControllerOnPinchUpdate(Engine::Vector2 pinchCenter, float pinchDistance,
                                      float pinchStartDistance) override;
    void InputControllerOnPinchStop() override;

private:
    void InitEdgeAreaColoring();
    void PullTowardHomeWhileZoomingOut();
    Engine::Vector3 HomePosition() const;

    Engine::PerInstance<float> _initOffsetY{0.0f};
    Engine::PerInstance<Engine::Vector2> _initBoundariesMin, _initBoundariesMax;
    Engine::PerInstance<float> _botBoundaryPx{0.0f}, _topBoundaryPx{0.0f};
    Engine::PerInstance<Engine::Vector2> _imageSize;
    Engine::PerInstance<bool> _isLongTapDrag{false};
    Engine::PerInstance<bool> _longTapSubscribed{false};
};

}  // namespace Tintora::Coloring
