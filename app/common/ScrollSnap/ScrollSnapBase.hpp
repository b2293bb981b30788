#pragma once
// A scroll view made into a row of pages that always comes to rest on one page: a drag moves
// the row, a release lets it glide to a page, code jumps or steps between pages, and events
// report the start of a change, each page change and the end of a change.
//
// Lives on the scroll view's object; the pages are the children of the scroll view's content.
// Positions are the content's anchored x in the control's own units.
#include <functional>
#include <vector>

#include "app/common/ScrollSnap/IScrollSnap.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Tintora::Common {

// The snap controls' events; like every event, a copied control's start with no subscribers.
template <class... Args>
using SnapEvent = Engine::Event<Args...>;

class ScrollSnapBase : public Engine::Component,
                       public IScrollSnap,
                       public Engine::UI::IBeginDragHandler,
                       public Engine::UI::IDragHandler,
                       public Engine::UI::IEndDragHandler,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler {
    ENGINE_COMPONENT_BASE(ScrollSnapBase)
public:
    Engine::PerInstance<Engine::Rect> panelDimensions;
    Engine::Ref<Engine::UI::RectTransform> _screensContainer;
    Engine::PerInstance<bool> _isVertical{false};
    Engine::PerInstance<int> _screens{1};
    Engine::PerInstance<float> _scrollStartPosition{0}, _childSize{0}, _childPos{0}, _maskSize{0};
    Engine::PerInstance<Engine::Vector2> _childAnchorPoint;
    Engine::Ref<Engine::UI::ScrollRect> _scroll_rect;
    Engine::PerInstance<Engine::Vector3> _lerp_target;
    Engine::PerInstance<bool> _lerp{false};
    Engine::PerInstance<bool> _pointerDown{false};
    Engine::PerInstance<bool> _settled{true};
    Engine::PerInstance<Engine::Vector3> _startPosition;
    Engine::PerInstance<int> _currentPage{0}, _previousPage{0};
    Engine::PerInstance<int> _halfNoVisibleItems{0};
    Engine::PerInstance<bool> _moveStarted{false};
    Engine::PerInstance<bool> _isInfinate{false};
    Engine::PerInstance<int> _infiniteWindow{0};
    Engine::PerInstance<float> _infiniteOffset{0};
    Engine::PerInstance<int> _bottomItem{0}, _topItem{0};

    int StartingScreen = 0;
    float PageStep = 1;
    // Optional: a row whose children carry one toggle per page.
    Engine::Ref<Engine::GameObject> Pagination;
    Engine::Ref<Engine::GameObject> PrevButton, NextButton;
    float transitionSpeed = 7.5f;
    bool UseHardSwipe = false, UseFastSwipe = false;
    int FastSwipeThreshold = 100;
    int SwipeVelocityThreshold = 100;
    bool UseLockDistance = false;
    int LockScrollingDistance = 100;
    bool UseTimeScale = true;
    Engine::Ref<Engine::UI::RectTransform> MaskArea;
    float MaskBuffer = 1;
    bool JumpWhenEnabled = false, RestartWhenEnabled = false;
    bool UseParentTransform = true;
    std::vector<Engine::Ref<Engine::GameObject>> ChildObjects;

    SnapEvent<> m_OnSelectionChangeStartEvent;
    SnapEvent<int> m_OnSelectionPageChangedEvent;
    SnapEvent<int> m_OnSelectionChangeEndEvent;

    // Pointer down and up on the control.
    Engine::PerInstance<std::function<void()>> OnTuchScroll;
    Engine::PerInstance<std::function<void()>> OnReleaseScroll;

    ~ScrollSnapBase() override = default;

    // IScrollSnap.
    void ChangePage(int page) override { GoToScreen(page); }
    void SetLerp(bool value) override { _lerp = value; }
    int CurrentPage() const override { return _currentPage; }
    void StartScreenChange() override;

    // Takes a valid page that differs from the current one (an endless row first takes it
    // modulo the page count).
    void SetCurrentPage(int page);

    void GoToScreen(int page);
    virtual void NextScreen();
    void PreviousScreen();

    int ScreenCount() const { return _screens; }
    bool IsGliding() const { return _lerp; }
    bool IsSettled() const { return _settled; }
    bool IsDragging() const { return _pointerDown; }
    // The glide target and the row's position (content anchored x).
    float TargetPosition() const { return _lerp_target.x; }
    float RowPosition() const;
    // The row's position of page p, as the glide would aim at it now.
    float GetPositionforPage(int page);
    int GetPageforPosition(float x) const;

    void OnBeginDrag(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;
    void OnEndDrag(Engine::UI::PointerEventData& data) override;
    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    ScrollSnapBase() = default;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The whole row again: pages re-read and laid out, the row placed on the current page.
    void Relayout(bool placeOnCurrent);
    void GetChildrenFromContainer();
    void DistributePages();
    void UpdateVisible();
    void SetScrollContainerPosition();
    void ScrollToClosestElement();
    void EndScreenChange();
    void ChangeBulletsInfo(int page);
    void UpdatePrevNextButtons();
    void SetRowPosition(float x);
    bool IsRectSettledOnaPage(float x) const;
    void StepBy(int delta);
    // Whether NextScreen on the last page of a bounded row goes back to page 0.
    virtual bool WrapsOnNext() const { return false; }

    int SlotForPosition(float x) const;
    float PositionForSlot(int slot) const { return _scrollStartPosition - _childSize * static_cast<float>(slot); }

    // A glide from rest lets the current page follow the row through the pages it passes;
    // a step taken while gliding keeps its page (quick steps would otherwise fall back).
    void BeginGlide();
    void FollowRowWhileGliding(float x);

private:
    Engine::PerInstance<bool> _started{false};
    Engine::PerInstance<bool> _glideFollowsRow{false};
    Engine::PerInstance<int> _glideFromSlot{0};
};

}  // namespace Tintora::Common
