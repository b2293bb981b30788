#pragma once
// Where the buttons are that the eyedropper's loupe leaves presses to.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class BottomPanelManager : public Engine::Component {
    ENGINE_COMPONENT(BottomPanelManager)
public:
    Engine::Ref<Engine::UI::RectTransform> pipetteButton;
    Engine::Ref<Engine::UI::RectTransform> zoomOutButton;
    Engine::Ref<Engine::UI::RectTransform> undoButton;
    Engine::Ref<Engine::UI::RectTransform> doneButton;
    Engine::Ref<Engine::UI::RectTransform> eraseButton;
    Engine::Ref<Engine::UI::RectTransform> backButton;

    // Centres in screen pixels (origin bottom left); (0, 0) for a button that is hidden or absent.
    Engine::Vector2 PipetteButtonPosition() const { return Centre(pipetteButton.get()); }
    Engine::Vector2 ZoomOutButtonPosition() const { return Centre(zoomOutButton.get()); }
    Engine::Vector2 UndoButtonPosition() const { return Centre(undoButton.get()); }
    Engine::Vector2 DoneButtonPosition() const { return Centre(doneButton.get()); }
    Engine::Vector2 EraseButtonPosition() const { return Centre(eraseButton.get()); }
    Engine::Vector2 BackButtonPosition() const { return Centre(backButton.get()); }
    // Widths in screen pixels.
    float PipetteButtonWidth() const { return Width(pipetteButton.get()); }
    float EraseButtonWidth() const { return Width(eraseButton.get()); }

    static bool Shown(const Engine::UI::RectTransform* rt);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    static Engine::Vector2 Centre(const Engine::UI::RectTransform* rt);
    static float Width(const Engine::UI::RectTransform* rt);
};

}  // namespace Tintora::Coloring
