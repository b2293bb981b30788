#pragma once
// The colouring screen's own interface around the picture: its top and bottom panels, and the
// screen area they leave the camera.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Core {
class DeviceCanvasScaler;
}

namespace Tintora::Coloring {

class FreeModeUiManager;

class GeneralUiManager : public Engine::Component {
    ENGINE_COMPONENT(GeneralUiManager)
public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Core::DeviceCanvasScaler> canvasScaler;
    Engine::Ref<Core::DeviceCanvasScaler> finishCanvasScaler;
    Engine::Ref<Engine::UI::RectTransform> topPanel;
    Engine::Ref<Engine::UI::RectTransform> bottomPanel;
    Engine::Ref<Engine::UI::Button> zoomOutButton;
    Engine::Ref<FreeModeUiManager> freeModeUi;
    Engine::Vector2 canvasSize;

    void ShowUi();
    void HideUi();
    // Viewport units: (0, b, 1, 1) with b the bottom panel's share of the canvas height.
    Engine::Rect GetViewportRect() const;
    float GetBottomBoundaryRelative() const;
    float GetBottomBoundaryPx() const;
    // Pixels taken by the notch area at the top.
    float GetTopBoundaryPx() const;
    float GetImageOffset(float imageLocalPosY) const;
    void SetZoomButtonActive(bool active);
    void SubscribeZoomOutButton(std::function<void()> action);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Start() override;

private:
    float CanvasHeight() const;
    float BottomPanelHeight() const;
};

}  // namespace Tintora::Coloring
