#pragma once
// What the colouring screen's parts (the mode controllers, the panels, the finish screen) ask of
// the scene's root, GeneralColoringManager. They sit below it and reach it through this.
#include "engine/core/Component.hpp"

namespace Engine {
class VectorRenderer;
}

namespace Tintora::Coloring {

class ColoringManager;
class ColoringSurroundManager;
class CustomTouchCamera;
class FreeModeEngine;
class PreviewManager;
class SplashesPool;
class SVGLayersColorsModifier;

class ColoringScene : public Engine::Component {
public:
    // Each null when the scene has no such part.
    virtual CustomTouchCamera* GetTouchCamera() const = 0;
    virtual PreviewManager* GetPreviewManager() const = 0;
    virtual ColoringSurroundManager* GetSurroundManager() const = 0;
    virtual SplashesPool* GetSplashesPool() const = 0;
    virtual Engine::VectorRenderer* GetSvgRenderer() const = 0;
    virtual SVGLayersColorsModifier* GetColorsModifier() const = 0;
    // The free-mode controller.
    virtual FreeModeEngine* FreeMode() const = 0;
    // A replay is running.
    virtual bool IsReproduceColoring() const = 0;

    virtual void SetCurrentManager(ColoringManager* manager) = 0;
    // The current mode saves its state.
    virtual void SaveCurrentData() = 0;
    virtual void StartNewPicture() = 0;
    virtual void ClearPrevData() = 0;
    // Does nothing when no replay runs.
    virtual void StopReproduceColoring() = 0;
    virtual void FinishLevel() = 0;

protected:
    ColoringScene() = default;
    ColoringScene(const ColoringScene&) = default;
};

}  // namespace Tintora::Coloring
