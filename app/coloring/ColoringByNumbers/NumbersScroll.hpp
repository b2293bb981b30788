#pragma once
// The by-numbers palette strip: a horizontal scroll view with one numbered button per palette
// entry that still has layers to colour and, when a parent for them is set, one progress bar per
// such entry. Slots follow the palette, so entry c keeps number c + 1 whatever is left out.
#include <functional>
#include <vector>

#include "app/coloring/Model/ByNumbers/ByNumbersPaletteColors.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class ScrollRect;
}
namespace Tintora::Core {
class DeviceCanvasScaler;
}

namespace Tintora::Coloring {

class ByNumbersData;
class ByNumbersPaletteButton;
class ColorProgressManager;

class NumbersScroll : public Engine::Component {
    ENGINE_COMPONENT(NumbersScroll)
public:
    // Space beside the buttons when the strip is wider than the canvas.
    static constexpr float StripPadding = 37.0f;

    bool refreshPosition = true;
    Engine::Ref<ByNumbersPaletteButton> paletteColorTemplate;
    Engine::Ref<Core::DeviceCanvasScaler> canvasScaler;
    Engine::Ref<ColorProgressManager> colorProgressTemplate;
    Engine::Ref<Engine::Transform> progressesParent;

    NumbersScroll() = default;

    void Init(const ByNumbersData& data, const ByNumbersPaletteColors& info, std::function<void(int)> action);
    void SetPaletteProgress(int id, float amount);
    void AnimatePaletteProgress(int id, float amount);
    void SelectPaletteButton(int id);
    void UnselectButtonsExcept(int id);
    void UnselectButtons();
    void RemoveAllButtons();
    void RemoveAllProgresses();
    void FinishColor(int id);
    bool ClickOnNextColor(int id);
    bool FinishAndClickOnNextColor(int id);
    bool WasLastActive(int id) const;
    void ClickOnColor(int id);

    Engine::UI::ScrollRect* scrollRect() const { return _scrollRect.get(); }
    // The strip content's anchored position; (0, 0) without a content.
    Engine::Vector2 ContentPosition() const;
    void SetContentPosition(Engine::Vector2 position);
    const std::vector<Engine::Ref<ByNumbersPaletteButton>>& buttons() const { return _paletteButtons; }
    const std::vector<Engine::Ref<ColorProgressManager>>& progresses() const { return _colorProgresses; }
    ByNumbersPaletteButton* Button(int id) const;
    ColorProgressManager* Progress(int id) const;
    // ⌊canvas width × (ratio − 1) × 0.5⌋ for `count` buttons; 0 when they fit.
    static float CentredPosition(int count, float canvasWidth);
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnButtonClick(int id);
    void RebuildLayout();
    float CanvasWidth() const;
    bool TryClick(int slot);

    Engine::PerInstance<Engine::Ref<Engine::UI::ScrollRect>> _scrollRect;
    Engine::PerInstance<std::vector<Engine::Ref<ByNumbersPaletteButton>>> _paletteButtons;
    Engine::PerInstance<std::vector<Engine::Ref<ColorProgressManager>>> _colorProgresses;
    Engine::PerInstance<std::function<void(int)>> _action;
    // The centring waits for the end of this frame and one more.
    Engine::PerInstance<int> _positionFrames{-1};
    Engine::PerInstance<Engine::Vector2> _pendingPosition;
};

}  // namespace Tintora::Coloring
