#pragma once
// Frames the picture's gallery preview: press-and-hold buttons pan the preview camera (it
// travels with this object) and zoom it, a step every frame while held; the preview is saved
// together with the numbers file.
#include <vector>

#include "app/coloring/View/PreviewManager.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Preprocessing {

class PreprocessingManager;
class PreprocessingPreviewButton;

class PreprocessingPreviewManager : public Coloring::PreviewManager {
    ENGINE_COMPONENT(PreprocessingPreviewManager)
public:
    // Below this the view would be empty or turned inside out.
    static constexpr float MinOrthographicSize = 0.05f;

    Engine::Ref<PreprocessingPreviewButton> leftMoveCamButton, rightMoveCamButton, upMoveCamButton, downMoveCamButton;
    Engine::Ref<PreprocessingPreviewButton> zoomCamButton, zoomOutCamButton;
    float stepMoveCam = 0.01f;
    float stepZoomCam = 0.01f;
    bool isMoveCam = false;
    bool isZoomCam = false;

    PreprocessingPreviewManager() = default;

    void SetManager(PreprocessingManager* manager);
    PreprocessingManager* manager() const { return _manager.get(); }
    void MoveCameraUp() { StartMove({0, stepMoveCam}); }
    void MoveCameraDown() { StartMove({0, -stepMoveCam}); }
    void MoveCameraRight() { StartMove({stepMoveCam, 0}); }
    void MoveCameraLeft() { StartMove({-stepMoveCam, 0}); }
    void StopMoveCamera();
    void StopZoomCamera();
    void ZoomCamera() { StartZoom(-stepZoomCam); }
    void ZoomOutCamera() { StartZoom(stepZoomCam); }
    void ResetPreview();
    void SavePreview();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void StartMove(Engine::Vector2 step);
    void StartZoom(float step);
    void Listen(bool on);

    Engine::Ref<PreprocessingManager> _manager;
    std::vector<Engine::Vector2> _moves;
    std::vector<float> _zooms;
};

}  // namespace Tintora::Preprocessing
