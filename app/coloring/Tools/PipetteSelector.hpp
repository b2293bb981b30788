#pragma once
// The eyedropper's loupe: while shown it follows the finger 50 pixels above it, shows the
// colour of the layer under the finger, leaves presses on the tool buttons to them, and picks
// on release inside the sampling area.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class BottomPanelManager;
class GeneralUiManager;
class PipetteManager;

class PipetteSelector : public Engine::Component {
    ENGINE_COMPONENT(PipetteSelector)
public:
    Engine::Ref<PipetteManager> pipetteManager;
    bool isActive = false;
    Engine::Ref<Engine::UI::Image> colorImage;
    Engine::PerInstance<Engine::Ref<Engine::UI::RectTransform>> _rect;
    float offsetTap = 50.0f;
    bool isMoveResolved = false;
    // Where the tool buttons are, and the panels the sampling area keeps clear of.
    Engine::Ref<BottomPanelManager> bottomPanelManager;
    Engine::Ref<GeneralUiManager> uiManager;

    void UpdateState(bool state);
    void ResetColor();
    void ResetPosition();
    void MoveSelector(Engine::Vector2 p);
    void SetColorByTapPosition(Engine::Vector2 worldPos);

    // Button areas in screen pixels.
    Engine::Vector2 pipetteButtonBoundaryLeft() const;
    Engine::Vector2 pipetteButtonBoundaryRight() const;
    Engine::Vector2 zoomOutButtonBoundary() const;
    Engine::Vector2 doneButtonBoundary() const;
    Engine::Vector2 eraseButtonBoundary() const;
    Engine::Vector2 undoButtonBoundary() const;
    Engine::Vector2 backButtonBoundary() const;
    bool OnClickPipetteButton(Engine::Vector2 p) const;
    bool OnClickZoomOutButton(Engine::Vector2 p) const;
    bool OnClickDoneButton(Engine::Vector2 p) const;
    bool OnClickEraseButton(Engine::Vector2 p) const;
    bool OnClickUndoButton(Engine::Vector2 p) const;
    bool OnClickBackButton(Engine::Vector2 p) const;
    bool OnClickOutsideScreenBoundary(Engine::Vector2 p) const;

    // The sampling area: left, right, top, bottom in screen pixels.
    float leftBound() const;
    float rightBound() const;
    float topBound() const;
    float botBound() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // After the camera's taps of the frame, so a release that picks is not also a fill.
    void LateUpdate() override;

private:
    bool InButtonArea(Engine::Vector2 p) const;
};

}  // namespace Tintora::Coloring
