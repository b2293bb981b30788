#pragma once
// A colour tool's button in the tool strip: its enlarged state while the tool is on, the colour
// it holds, and the road of that colour into the recent colours of the palette.
#include <functional>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class FreeModePalette;
class FreeModeEngine;

class ToolsColorPalette : public Engine::Component {
    ENGINE_COMPONENT(ToolsColorPalette)
public:
    static constexpr float kSelectedScale = 1.15f;
    static constexpr float kResizeTime = 0.2f;

    Engine::Ref<Engine::GameObject> pipetteColorMask;
    Engine::Ref<Engine::UI::Image> pipetteColor;
    // Null: the free-mode engine's palette.
    Engine::Ref<FreeModePalette> freeModePalette;
    // Whose current colour a recent colour becomes.
    Engine::Ref<FreeModeEngine> freeModeManager;
    Engine::Color colorPipetteDefault = Engine::Color::white();
    // Its own transform, found in Awake.
    Engine::PerInstance<Engine::Ref<Engine::UI::RectTransform>> _rect;
    Engine::Vector2 sizeInit;

    void UpdateState(bool state);
    void SetSelectedColor(Engine::Color first, Engine::Color second);
    void ClearTool() {}
    // After a fill: the colour goes to the front of the recent colours (or is found there).
    void AddColor(const GradientColor& color);
    // After a pick or a mixed colour: as AddColor, and the colour's slot is selected, becomes
    // current and calls onClick when clicked; the palette shows the recent colours.
    void AddColorAndSwitchToMyColorsPalette(const GradientColor& color, std::function<void(GradientColor)> onClick);
    void UnselectColors();
    void PlayClick();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // The palette given, else the engine's.
    FreeModePalette* Palette() const;
    // The slot holding the same red, green and blue in both colours, or -1.
    int FindSameColor(const GradientColor& color) const;
    // Moves every recent colour one slot on (the last drops out) and puts `color` first.
    void PushFront(const GradientColor& color);
};

// Channels as floats 0..1, equal when the squared differences sum below 1e-10.
bool SameColor(Engine::Color a, Engine::Color b);

}  // namespace Tintora::Coloring
