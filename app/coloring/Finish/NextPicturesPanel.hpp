/*
 * Keeps the references, timings and measured positions of a panel that is opened and closed by
 * dragging. The drag handlers choose between ShowPanel and HidePanel, and wasPanelShown tells both
 * them and the shake routine which state holds. The measurements stay at zero until Init runs, so
 * anything that relies on them has to come after it.
 */
#pragma once
// The pull-up panel of next pictures: it peeks from the bottom edge, nudges itself now and then
// while closed, and opens or falls back when the user lets go of it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class FinishScreenManager;

class NextPicturesPanel : public Engine::Component,
                          public Engine::UI::IBeginDragHandler,
                          public Engine::UI::IDragHandler,
                          public Engine::UI::IEndDragHandler {
    ENGINE_COMPONENT(NextPicturesPanel)
public:
    Engine::Ref<FinishScreenManager> finishScreenManager;
    Engine::Ref<Engine::Transform> showingPosition;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::Image> arrow;
    Engine::Ref<Engine::UI::RectTransform> holder;
    Engine::Ref<Engine::GameObject> moreInMenu;
    Engine::Ref<Engine::UI::GridLayoutGroup> previewsGrid;
    float timeToMovePanel = 0.6f;
    float timeBettweenShake = 5.0f;
    // Screen pixels, a tenth of the screen's height once Init has run: 192 on a screen 1920 high.
    Engine::PerInstance<float> dragThreshold{0.0f};
    // Changes when a move begins, not when the panel arrives.
    Engine::PerInstance<bool> wasPanelShown{false};
    // World y of the raised panel; Init overwrites any value set earlier.
    float targetPosY = 0.0f;
    // In pixels: the rect's height times the canvas scale.
    Engine::PerInstance<float> heightPanel{0.0f};
    Engine::PerInstance<bool> wasInitialized{false};

    NextPicturesPanel() = default;

    void Init();
    void ShowPanel();
    void HidePanel();
    void HidePanelImmediately();
    void DoShake();
    void StopShake();
    void SetPreviewsGridForTablet(int columns);

    void OnBeginDrag(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;
    void OnEndDrag(Engine::UI::PointerEventData& data) override;

    Engine::Vector3 initialPosition() const { return _initPos; }
    Engine::Vector3 initialLocalPosition() const { return _initLocalPos; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine ShakeRoutine();
    float ScaleFactor() const;
    void KillTweens();
    void SetArrowAlpha(float alpha);

    Engine::PerInstance<Engine::Ref<Engine::UI::RectTransform>> _rect;
    Engine::PerInstance<Engine::Vector3> _initLocalPos{};
    // World position, used to limit drags; hiding returns to the local one instead.
    Engine::PerInstance<Engine::Vector3> _initPos{};
    Engine::PerInstance<Engine::Vector2> _initSize{};
    Engine::PerInstance<Engine::Vector2> _initHolderAnchPos{};
    Engine::PerInstance<Engine::Vector2> startPos{};
    Engine::PerInstance<Engine::RoutineHandle> shake_;
    // Kept so that OnDestroy can end the subscription made in Awake.
    Engine::PerInstance<uint64_t> showedSub_{0};
};

}  // namespace Tintora::Coloring
