/*
 * Turns held buttons into camera motion: a press appends a signed step to a list, LateUpdate
 * applies the listed steps once a frame, and a release empties the list. Panning and zooming keep
 * separate lists and flags, so one can stop while the other runs. The button subscriptions last
 * from OnEnable to OnDisable.
 */
#include "app/preprocessing/PreprocessingPreviewManager.hpp"

#include <algorithm>

#include "app/preprocessing/PreprocessingManager.hpp"
#include "app/preprocessing/PreprocessingPreviewButton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace Tintora::Preprocessing {

void PreprocessingPreviewManager::SetManager(PreprocessingManager* manager) { _manager = manager; }

void PreprocessingPreviewManager::Listen(bool on) {
    struct Binding {
        Engine::Ref<PreprocessingPreviewButton>* button;
        void (PreprocessingPreviewManager::*down)();
        void (PreprocessingPreviewManager::*up)();
    };
    const Binding bindings[] = {
        {&upMoveCamButton, &PreprocessingPreviewManager::MoveCameraUp, &PreprocessingPreviewManager::StopMoveCamera},
        {&downMoveCamButton, &PreprocessingPreviewManager::MoveCameraDown,
         &PreprocessingPreviewManager::StopMoveCamera},
        {&rightMoveCamButton, &PreprocessingPreviewManager::MoveCameraRight,
         &PreprocessingPreviewManager::StopMoveCamera},
        {&leftMoveCamButton, &PreprocessingPreviewManager::MoveCameraLeft,
         &PreprocessingPreviewManager::StopMoveCamera},
        {&zoomCamButton, &PreprocessingPreviewManager::ZoomCamera, &PreprocessingPreviewManager::StopZoomCamera},
        {&zoomOutCamButton, &PreprocessingPreviewManager::ZoomOutCamera, &PreprocessingPreviewManager::StopZoomCamera},
    };
    for (const Binding& b : bindings) {
        PreprocessingPreviewButton* button = b.button->get();
        if (!button) continue;
        if (on) {
            // The handler pointer is captured by value because the table is gone once Listen
            // returns. Passing this as the owner is what lets UnsubscribeOwner find the handlers
            // later.
            button->OnDown.Subscribe([this, f = b.down] { (this->*f)(); }, this);
            button->OnUp.Subscribe([this, f = b.up] { (this->*f)(); }, this);
        } else {
            button->OnDown.UnsubscribeOwner(this);
            button->OnUp.UnsubscribeOwner(this);
        }
    }
}

void PreprocessingPreviewManager::OnEnable() { Listen(true); }

void PreprocessingPreviewManager::OnDisable() {
    Listen(false);
    // After unsubscribing, a release no longer reaches this object, so a held pan or zoom is ended
    // here; otherwise it would go on after the next enable.
    StopMoveCamera();
    StopZoomCamera();
}

void PreprocessingPreviewManager::StartMove(Engine::Vector2 step) {
    isMoveCam = true;
    // Steps add up: with up and right held at 0.01 each, the camera moves by (0.01, 0.01) a frame.
    _moves.push_back(step);
}

void PreprocessingPreviewManager::StartZoom(float step) {
    isZoomCam = true;
    _zooms.push_back(step);
}

void PreprocessingPreviewManager::StopMoveCamera() {
    isMoveCam = false;
    _moves.clear();
}

void PreprocessingPreviewManager::StopZoomCamera() {
    isZoomCam = false;
    _zooms.clear();
}

void PreprocessingPreviewManager::LateUpdate() {
    if (isMoveCam)
        for (Engine::Vector2 step : _moves) {
            const Engine::Vector3 p = transform()->position();
            transform()->SetPosition({p.x + step.x, p.y + step.y, p.z});
        }
    // A negative step zooms in. From size 0.055 a step of -0.01 would give 0.045, which the clamp
    // raises to 0.05.
    if (isZoomCam)
        if (Engine::Camera* camera = previewCamera.get())
            for (float step : _zooms)
                camera->orthographicSize = std::max(MinOrthographicSize, camera->orthographicSize + step);
}

void PreprocessingPreviewManager::ResetPreview() {
    // Panning keeps z, so the depth set here stays.
    transform()->SetPosition({0, 0, -20});
    if (Engine::Camera* camera = previewCamera.get()) camera->orthographicSize = 5.0f;
}

void PreprocessingPreviewManager::SavePreview() {
    PreprocessingManager* m = _manager.get();
    if (!m) return;
    m->MakePreview();
    m->SaveNumbers();
}

}  // namespace Tintora::Preprocessing
