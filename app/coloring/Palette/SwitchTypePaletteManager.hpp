#pragma once
// The family row: deselects every type button, then selects the one of the new family; on
// phones the row widens while the recent-colours button shows its label.
#include "app/coloring/Palette/PaletteType.hpp"
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineHandle.hpp"

namespace Engine::UI {
class RectTransform;
}

namespace Tintora::Coloring {

class TypePaletteButton;

class SwitchTypePaletteManager : public Engine::Component {
    ENGINE_COMPONENT(SwitchTypePaletteManager)
public:
    static constexpr float WideRowWidth = 240.0f;

    Engine::Ref<TypePaletteButton> myColorsTypeButton, baseTypeButton, gradientTypeButton, artTypeButton,
        textureTypeButton;
    Engine::Ref<Engine::UI::RectTransform> content;
    bool isTablet = false;
    float timeToSwitch = 0.25f;

    void SwitchTypeButton(PaletteType type);
    Engine::Routine SwitchTypeButtonCo(PaletteType type);
    void DeselectAllTypeButtons();
    TypePaletteButton* ButtonOf(PaletteType type) const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    Engine::RoutineHandle _running;
};

}  // namespace Tintora::Coloring
