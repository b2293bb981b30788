/*
 * Picks a zoom size and a camera position for a point and leaves the move itself to the base focus
 * class. Awake must run first, because the other methods use the typed camera it stores.
 */
#include "app/coloring/Camera/CustomFocusTool.hpp"

#include <algorithm>

#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void CustomFocusTool::Awake() {
    TouchCameraFocus::Awake();
    // The cast gives null for any other kind of camera, and FocusOnPosition then does nothing.
    _touchCamera = dynamic_cast<CustomTouchCamera*>(touchCamera.get());
}

void CustomFocusTool::UpdateTransform() {
    TouchCameraFocus::UpdateTransform();
    if (CustomTouchCamera* c = _touchCamera.get()) {
        c->UpdateNumbersZoom();
        c->ShowZoomButton();
    }
}

void CustomFocusTool::FocusOnPosition(Vector3 position) {
    CustomTouchCamera* c = _touchCamera.get();
    if (!c || !c->cam) return;
    const float aspect = c->cam->aspect();
    // The cap is applied last, so it beats the closest zoom: a closestZoom of 2 still gives 1.5.
    const float size = std::min(
        std::max(1.5f * std::max(c->boundaryMin.y, c->boundaryMin.x * aspect), c->closestZoom()), MaxFocusSize);
    // The camera stands above the point by the offset that centres it in the free area.
    const Vector3 target{position.x, position.y + c->GetOffsetByOrthoSize(size), position.z};
    const bool tablet = gameConfig && gameConfig->IsTablet();
    FocusCameraOnTarget(target, transform()->rotation(), tablet ? 2.0f * size : size);
}

}  // namespace Tintora::Coloring
