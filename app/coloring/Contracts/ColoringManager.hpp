#pragma once
// The base of the colouring-mode controllers: what the scene controller asks of the mode that
// receives taps and saves, and the shared way to the scene's parts.
#include <functional>
#include <memory>
#include <vector>

#include "app/coloring/Contracts/ColoringScene.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace Tintora::Coloring {

class CustomTouchCamera;
class PreviewManager;
class ColoringSurroundManager;
class SplashesPool;
class SVGLayersColorsModifier;

class ColoringManager : public Engine::Component {
    ENGINE_COMPONENT_BASE(ColoringManager)
public:
    static constexpr int CurrentApiLevel = 2;

    std::vector<Engine::Ref<Engine::GameObject>> objectContainers;
    Engine::Ref<ColoringScene> Manager;

    virtual void OnTap(Engine::Vector2 worldPos, float offset);
    virtual void Refresh() {}
    virtual void ClearPreviousColoring() {}
    virtual void SaveCurrentProgress() {}
    virtual void ReproduceColoring(std::function<void()> onComplete);
    virtual void StopReproduceColoring() = 0;
    virtual void SetModeState(bool state);
    virtual void FinishLevel();

    void SetManager(ColoringScene* manager) { Manager = manager; }
    void UpdateContainers(bool state);

    // Read through Manager; null when it or the part is missing.
    CustomTouchCamera* touchCamera() const;
    SplashesPool* splashes() const;
    Engine::VectorRenderer* svgRenderer() const;
    const Engine::VectorAsset* svgAsset() const;
    SVGLayersColorsModifier* colorsModifier() const;
    PreviewManager* previewManager() const;
    ColoringSurroundManager* surroundManager() const;

protected:
    ColoringManager() = default;
    ColoringManager(const ColoringManager&) = default;
};

}  // namespace Tintora::Coloring
