/*
 * Gives the colouring modes their shared behaviour: switching on and off, finishing a level, and
 * reaching the scene's parts through Manager, with null at any missing step. A mode that overrides
 * SetModeState or FinishLevel has to call the base version to keep it.
 */
#include "app/coloring/Contracts/ColoringManager.hpp"

#include "app/coloring/View/ColoringSurroundManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Coloring {

void ColoringManager::OnTap(Engine::Vector2 worldPos, float offset) {
    (void)worldPos;
    (void)offset;
}

// A mode without a replay of its own completes at once, so the caller's next step still runs.
void ColoringManager::ReproduceColoring(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

// Switching off hides the containers but does not unregister the mode; the scene keeps it until
// SetCurrentManager is called again.
void ColoringManager::SetModeState(bool state) {
    UpdateContainers(state);
    if (state && Manager) Manager->SetCurrentManager(this);
}

void ColoringManager::UpdateContainers(bool state) {
    for (auto& c : objectContainers)
        if (Engine::GameObject* go = c.get()) go->SetActive(state);
}

void ColoringManager::FinishLevel() {
    if (auto* sounds = Engine::FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayWin();
    if (Manager) Manager->FinishLevel();
    // Virtual, so the derived mode writes its own data; it runs even without a Manager.
    SaveCurrentProgress();
    if (ColoringSurroundManager* s = surroundManager()) {
        s->HideShadow();
        s->ShowBounds();
    }
}

CustomTouchCamera* ColoringManager::touchCamera() const { return Manager ? Manager->GetTouchCamera() : nullptr; }
SplashesPool* ColoringManager::splashes() const { return Manager ? Manager->GetSplashesPool() : nullptr; }
Engine::VectorRenderer* ColoringManager::svgRenderer() const { return Manager ? Manager->GetSvgRenderer() : nullptr; }
const Engine::VectorAsset* ColoringManager::svgAsset() const {
    Engine::VectorRenderer* r = svgRenderer();
    return r ? r->asset().get() : nullptr;
}
SVGLayersColorsModifier* ColoringManager::colorsModifier() const {
    return Manager ? Manager->GetColorsModifier() : nullptr;
}
PreviewManager* ColoringManager::previewManager() const { return Manager ? Manager->GetPreviewManager() : nullptr; }
ColoringSurroundManager* ColoringManager::surroundManager() const {
    return Manager ? Manager->GetSurroundManager() : nullptr;
}

}  // namespace Tintora::Coloring
