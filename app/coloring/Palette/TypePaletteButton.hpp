#pragma once
// One button of the family row: coloured and labelled as selected or not, with an optional
// second icon for the selected look. The recent-colours button also widens with its label on
// phones when selected.
#include "app/coloring/Palette/PaletteType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Tintora::Coloring {

class TypePaletteButton : public Engine::Component {
    ENGINE_COMPONENT(TypePaletteButton)
public:
    static constexpr float MyColorsPhoneWidth = 240.0f;
    static constexpr float MyColorsTabletWidth = 290.0f;

    PaletteType type = PaletteType::None;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::UI::Image> image, icon;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> icon2;
    Engine::Color selectedButtonColor = Engine::Color::white();
    Engine::Color deselectedButtonColor = Engine::Color::white();
    Engine::Color selectedTextColor = Engine::Color32{145, 71, 147, 255};
    Engine::Color deselectedTextColor = Engine::Color32{159, 159, 159, 255};
    float timeToSwitch = 0.25f;
    bool isTablet = false;

    void Select();
    void Deselect();
    bool IsSelected() const { return _selected; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void TakeParts();
    void TweenText(bool selected);
    void TweenMinWidth(float width);
    bool _selected = false;
};

}  // namespace Tintora::Coloring
