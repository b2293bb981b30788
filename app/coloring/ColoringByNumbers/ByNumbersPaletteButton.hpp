#pragma once
// One numbered colour button of the by-numbers palette strip: a colour disc, a selection ring
// and the entry's number (palette index + 1). It grows when selected and shrinks away when its
// entry is finished.
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Tintora::Coloring {

class ByNumbersPaletteButton : public Engine::Component {
    ENGINE_COMPONENT(ByNumbersPaletteButton)
public:
    // Dark numbers are drawn in this colour.
    static constexpr Engine::Color32 DarkNumberColor32{88, 93, 121, 255};

    Engine::Ref<Engine::UI::RectTransform> colorImage;
    Engine::Ref<Engine::UI::Image> selectionImage;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::UI::RectTransform> buttonTransform;
    Engine::Event<int> onPaletteButtonClick;

    ByNumbersPaletteButton() = default;
    ~ByNumbersPaletteButton() override;

    void Init(int id, Engine::Color color);
    bool IsActive() const;
    void SetSelectState(bool state);
    void SetSelectState(int selectedId) { SetSelectState(selectedId == _buttonId); }
    virtual void OnSelectedChanged(bool state);
    virtual void SetSelected();
    void SetInactive();
    // As a tap would: the click sound, then the click event.
    void Click();
    // The click event alone.
    void RaiseClick() { onPaletteButtonClick.Raise(_buttonId); }

    int buttonId() const { return _buttonId; }
    bool isSelected() const { return _isSelected; }
    Engine::Vector2 DiscSize() const;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    std::optional<std::string> DumpText() const override;

private:
    Engine::UI::Image* Disc() const;
    void StopTweens();

    Engine::PerInstance<Engine::Ref<Engine::UI::Button>> _button;
    Engine::PerInstance<int> _buttonId{-1};
    Engine::PerInstance<bool> _isSelected{false};
};

}  // namespace Tintora::Coloring
