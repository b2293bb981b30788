/*
 * Each click flips the stored flag, even with no camera bound, then hands the new value to the
 * camera and zooms out on false.
 */
#include "app/coloring/Camera/CameraToggle.hpp"

#include "app/coloring/Camera/CustomTouchCamera.hpp"

namespace Tintora::Common {

void CameraToggle::OnToggleCameraClick() {
    const bool was = _currentState;
    _currentState = !_currentState;
    Coloring::CustomTouchCamera* cam = touchCamera.get();
    if (!cam) return;
    cam->SetEnabled(!was);
    if (!_currentState) cam->FinishColoring([] {});
}

void CameraToggle::VisitReferences(Engine::ReferenceVisitor& visit) { visit(touchCamera); }

}  // namespace Tintora::Common
