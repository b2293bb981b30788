#pragma once
// One colour swatch of the free-mode palette: shows a palette entry as a gradient, knows its
// family, page and index, shows a selection mark, reports clicks to the palette (or to the
// eyedropper, for a recent colour it picked), and reports presses and releases so the palette
// can tell its page strips and its subtype strip apart.
#include <functional>
#include <memory>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "app/coloring/Palette/PaletteType.hpp"
#include "app/common/ScrollSnap/ScrollSnapBase.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace Tintora::Coloring {

class FreeModePaletteButton : public Engine::Component,
                              public Engine::UI::IPointerDownHandler,
                              public Engine::UI::IPointerUpHandler {
    ENGINE_COMPONENT(FreeModePaletteButton)
public:
    using PaletteClick = std::function<void(GradientColor, int paletteId, int colorId, PaletteType type)>;
    using ColorClick = std::function<void(GradientColor)>;

    std::shared_ptr<Engine::Material> templateMaterial;
    Engine::Ref<Engine::UI::Image> colorImage;
    Engine::Ref<Engine::UI::Image> selectionImage, ringFrame;
    Engine::Ref<Engine::UI::RectTransform> centerCircle;
    Engine::Color colorEmpty = Engine::Color::white();

    Common::SnapEvent<> OnTouchButton;
    Common::SnapEvent<> OnReleaseButton;

    FreeModePaletteButton() = default;
    ~FreeModePaletteButton() override;

    bool IsSelected() const { return _isSelected; }
    GradientColor color() const { return _color; }
    void SetColor(const GradientColor& c) { _color = c; }
    PaletteType Type() const { return _type; }
    int PaletteId() const { return _paletteId; }
    int ColorId() const { return _colorId; }
    // Whether it can be clicked and selected (no opaque white end).
    bool IsInteractable() const;

    void Init(PaletteClick onClick);
    // For a recent colour the eyedropper or the wheel put in: every other click listener goes.
    void InitPipetteColor(ColorClick onClick);
    void SetButtonId(int paletteId, int colorId);
    void SetButtonType(PaletteType type) { _type = type; }
    // As if it had been tapped.
    void Click();
    void SetSelectedState(bool state);
    void SetNewColor(const GradientColor& newColor);

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

    // Both ends compared as floats: a squared distance below 1e-10 is equal.
    static bool IsOpaqueWhite(Engine::Color32 c);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::UI::Button* TakeButton();
    Engine::Material* RenderMaterial();

    Engine::PerInstance<int> _paletteId{-1};
    Engine::PerInstance<int> _colorId{-1};
    Engine::PerInstance<bool> _isSelected{false};
    GradientColor _color = GradientColor::White();
    PaletteType _type = PaletteType::None;
    Engine::PerInstance<Engine::Ref<Engine::UI::Button>> _button;
};

}  // namespace Tintora::Coloring
