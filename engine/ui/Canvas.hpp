#pragma once
// The root of a UI tree. A root canvas sizes its RectTransform to the screen (overlay) or to a
// camera's view (camera mode), divided by its scale factor (a CanvasScaler's, else 1), so that
// its children are laid out in reference units. Root canvases draw after the cameras, lower
// sortingOrder first; a nested canvas draws with its parent unless it overrides the sorting.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    unsigned uiRoles() const override { return UiCanvas; }
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas() = default;
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Camera mode: the camera whose view the canvas fills, planeDistance in front of it. Without
    // a camera the canvas is drawn as an overlay.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    // Nested canvases only: draw in this canvas's own sortingOrder instead of with the parent.
    bool overrideSorting = false;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Reference units to screen pixels (the root canvas's).
    float scaleFactor() const;
    // The sorting order this canvas draws in (the parent's when it does not override).
    int renderOrder() const;
    // Whether drawing goes through worldCamera.
    Camera* drawCamera() const;

    Vector2 WorldToScreenPoint(Vector3 world) const;
    // The point of the canvas plane under a screen point.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    // Sizes every root canvas to its screen and rebuilds the layouts marked for rebuilding;
    // runs before each frame is drawn.
    static void ForceUpdateCanvases();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

    void VisitReferences(ReferenceVisitor& visit) override;

    // --- for the UI renderer ---
    // Changes whenever the canvas was re-sized or re-scaled.
    unsigned scaleVersion() const { return scaleVersion_; }
    void UpdateRootPlacement();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    Engine::PerInstance<bool> registered_{false};
    Engine::PerInstance<float> scaleFactor_{1.0f};
    Engine::PerInstance<unsigned> scaleVersion_{0};
};

}  // namespace Engine::UI
