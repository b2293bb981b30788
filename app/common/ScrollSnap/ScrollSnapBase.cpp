/*
 * Lays pages out at equal steps along x and brings the row to rest on a slot, which sits a whole
 * number of steps left of the start position. In a bounded row slot and page are the same number;
 * an endless row lets slots run past both ends and takes them modulo the page count. Jumps, steps
 * and releases set a target and the _lerp flag, and Update eases the row there and reports the end
 * of the change. Relayout has to run first, since the page count, step and start position come
 * from it.
 */
#include "app/common/ScrollSnap/ScrollSnapBase.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Toggle.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Common {
namespace {

// Rounds down where plain division rounds towards zero, for b > 0: -1 over 5 gives -((1 + 4) / 5)
// = -1. Slots before page 0 need this to land in the right round of pages.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Lifts a negative remainder into 0..b-1: -1 with 5 pages gives (-1 + 5) % 5 = 4. Callers rule out
// b = 0 by checking the page count first.
int Mod(int a, int b) { return ((a % b) + b) % b; }

}  // namespace

void ScrollSnapBase::VisitReferences(ReferenceVisitor& visit) {
    visit(_screensContainer);
    visit(_scroll_rect);
    visit(Pagination);
    visit(PrevButton);
    visit(NextButton);
    visit(MaskArea);
    visit(ChildObjects);
}

void ScrollSnapBase::Awake() {
    if (!_scroll_rect) _scroll_rect = GetComponent<ScrollRect>();
    if (ScrollRect* sr = _scroll_rect.get(); sr && !_screensContainer) _screensContainer = sr->content;
}

void ScrollSnapBase::Start() {
    _isVertical = false;
    _childAnchorPoint = {0.0f, 0.5f};
    _currentPage = StartingScreen;
    if (auto* self = dynamic_cast<RectTransform*>(transform())) panelDimensions = self->rect();
    Relayout(true);
    // OnEnable returns early until this is set, so the first layout is the one made here with
    // StartingScreen as the current page.
    _started = true;
}

void ScrollSnapBase::OnEnable() {
    if (!_started) return;
    // Only RestartWhenEnabled without JumpWhenEnabled skips the placing: the row then glides to
    // StartingScreen from the left end instead of from its last page.
    Relayout(JumpWhenEnabled || !RestartWhenEnabled);
    if (RestartWhenEnabled) GoToScreen(StartingScreen);
}

void ScrollSnapBase::Relayout(bool placeOnCurrent) {
    // An old glide target belongs to the old layout, so the glide is dropped before anything is
    // measured again. If a change was still open, Update closes it once the row is at rest.
    _lerp = false;
    GetChildrenFromContainer();
    DistributePages();
    if (MaskArea) UpdateVisible();
    if (placeOnCurrent) SetScrollContainerPosition();
    ChangeBulletsInfo(_currentPage);
    UpdatePrevNextButtons();
}

void ScrollSnapBase::GetChildrenFromContainer() {
    RectTransform* row = _screensContainer.get();
    if (!row) return;
    if (UseParentTransform || ChildObjects.empty()) {
        std::vector<Ref<GameObject>> pages;
        // An endless row moves its children round as they pass: the pages keep their order.
        if (_isInfinate)
            for (const Ref<GameObject>& page : ChildObjects)
                if (GameObject* go = page.get(); go && go->transform()->parent() == row) pages.push_back(page);
        // For a bounded row the list is still empty here and simply takes the children in sibling
        // order; an endless row appends only the children it does not hold yet.
        for (Transform* c : row->children())
            if (std::find(pages.begin(), pages.end(), Ref<GameObject>(c->gameObject())) == pages.end())
                pages.emplace_back(c->gameObject());
        ChildObjects = std::move(pages);
    }
    _screens = static_cast<int>(ChildObjects.size());
}

void ScrollSnapBase::DistributePages() {
    RectTransform* row = _screensContainer.get();
    ScrollRect* sr = _scroll_rect.get();
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!row || !self) return;
    panelDimensions = self->rect();
    if (sr) sr->SetHorizontalNormalizedPosition(0);
    const float width = std::trunc(panelDimensions.width);
    // The width is truncated before it is multiplied: a panel 1080.5 wide with PageStep 1 gives a
    // step of 1080. A PageStep of 0 counts as 3.
    _childSize = width * (PageStep == 0 ? 3.0f : PageStep);
    _maskSize = MaskArea ? MaskArea->rect().width : width;
    // How many neighbours UpdateVisible keeps active on either side: a mask of 1080 over steps of
    // 1080 with MaskBuffer 1 gives ceil(0.5 + 1) = 2.
    _halfNoVisibleItems = _childSize > 0 ? static_cast<int>(std::ceil(_maskSize / _childSize * 0.5f + MaskBuffer)) : 0;
    for (int i = 0; i < _screens; ++i) {
        GameObject* page = ChildObjects[static_cast<size_t>(i)].get();
        auto* rt = page ? dynamic_cast<RectTransform*>(page->transform()) : nullptr;
        if (!rt) continue;
        rt->SetAnchors(_childAnchorPoint, _childAnchorPoint);
        rt->SetPivot(_childAnchorPoint);
        rt->SetSizeDelta({panelDimensions.width, panelDimensions.height});
        rt->SetAnchoredPosition({_childSize * static_cast<float>(i), 0});
        if (_isInfinate) rt->SetSiblingIndex(i);
    }
    // The last page starts one step less than the page count along the row, so four pages 1080
    // apart give 3240.
    row->SetOffsetMax({_childSize * static_cast<float>(std::max(0, _screens - 1)), 0});
    // Whatever the row's anchors make of its start, page 0 sits where the left end puts it.
    if (sr) sr->SetHorizontalNormalizedPosition(0);
    // Zero point of all slot arithmetic, so it is read only after the row has been put at its left
    // end.
    _scrollStartPosition = row->anchoredPosition().x;
}

float ScrollSnapBase::RowPosition() const {
    RectTransform* row = _screensContainer.get();
    return row ? row->anchoredPosition().x : 0.0f;
}

void ScrollSnapBase::SetRowPosition(float x) {
    if (RectTransform* row = _screensContainer.get()) {
        Vector2 p = row->anchoredPosition();
        if (p.x != x) row->SetAnchoredPosition({x, p.y});
    }
}

// Nearest slot; x falls as the slot rises, so start 0, step 1080 and x = -1700 give 1.57, rounded
// to 2. An endless row may get a negative slot or one past the last page.
int ScrollSnapBase::SlotForPosition(float x) const {
    if (_childSize <= 0) return 0;
    const int slot = Mathf::RoundToInt((_scrollStartPosition - x) / _childSize);
    return _isInfinate ? slot : std::clamp(slot, 0, std::max(0, _screens - 1));
}

int ScrollSnapBase::GetPageforPosition(float x) const {
    if (_screens <= 0) return 0;
    const int slot = SlotForPosition(x);
    return _isInfinate ? Mod(slot, _screens) : slot;
}

// An endless row answers within the round of pages it is in now: with 5 pages and the row at slot
// 12, the round is 2 and page 1 means slot 11. This need not be the nearest copy: from slot 4,
// page 0 means slot 0, not 5.
float ScrollSnapBase::GetPositionforPage(int page) {
    if (!_isInfinate || _screens <= 0) return PositionForSlot(page);
    _infiniteWindow = FloorDiv(SlotForPosition(RowPosition()), _screens);
    return PositionForSlot(_infiniteWindow * _screens + page);
}

bool ScrollSnapBase::IsRectSettledOnaPage(float x) const {
    return std::fabs(x - PositionForSlot(SlotForPosition(x))) < 0.1f;
}

void ScrollSnapBase::SetScrollContainerPosition() {
    if (_screens <= 0) return;
    // StartingScreen may be out of range, or pages may have gone since the last layout.
    _currentPage = std::clamp(_currentPage.get(), 0, _screens - 1);
    const float x = GetPositionforPage(_currentPage);
    _lerp_target = {x, 0, 0};
    SetRowPosition(x);
    if (ScrollRect* sr = _scroll_rect.get()) sr->StopMovement();
}

void ScrollSnapBase::SetCurrentPage(int page) {
    if (_isInfinate && _screens > 0) page = Mod(page, _screens);
    if (page < 0 || page >= _screens || page == _currentPage) return;
    _previousPage = _currentPage;
    _currentPage = page;
    if (MaskArea) UpdateVisible();
    // While a glide runs the page event is left to whoever started it, who raises it once the new
    // target is set.
    if (!_lerp) m_OnSelectionPageChangedEvent.Raise(_currentPage);
    ChangeBulletsInfo(_currentPage);
    UpdatePrevNextButtons();
}

void ScrollSnapBase::StartScreenChange() {
    // Grabbing the row in mid-glide continues the same change, so the start event is not raised
    // again until EndScreenChange has cleared the flag.
    if (_moveStarted) return;
    _moveStarted = true;
    m_OnSelectionChangeStartEvent.Raise();
}

void ScrollSnapBase::EndScreenChange() {
    _settled = true;
    _moveStarted = false;
    m_OnSelectionChangeEndEvent.Raise(_currentPage);
}

void ScrollSnapBase::BeginGlide() {
    // Callers must run this before they set _lerp, which still tells here whether a glide was
    // already under way.
    _glideFollowsRow = !_lerp;
    if (_glideFollowsRow) _glideFromSlot = SlotForPosition(RowPosition());
}

// The glide's starter has already made the target page current; this sets it back to the page the
// row is reaching, without page events. Going from slot 0 to 3 with the row at 1.2 gives 2; going
// from 3 to 0 at 1.8 gives 1. The 1e-4 keeps float error at a page from counting as the next one.
void ScrollSnapBase::FollowRowWhileGliding(float x) {
    if (!_glideFollowsRow || _childSize <= 0 || _screens <= 0) return;
    const int target = SlotForPosition(_lerp_target.x);
    const float at = (_scrollStartPosition - x) / _childSize;
    // The page the row has reached on its way, never one behind where it set out from.
    int slot = target > at ? static_cast<int>(std::ceil(at - 1e-4f)) : static_cast<int>(std::floor(at + 1e-4f));
    slot = std::clamp(slot, std::min(_glideFromSlot.get(), target), std::max(_glideFromSlot.get(), target));
    SetCurrentPage(_isInfinate ? Mod(slot, _screens) : std::clamp(slot, 0, _screens - 1));
}

void ScrollSnapBase::GoToScreen(int page) {
    if (page < 0 || page >= _screens) return;
    BeginGlide();
    if (!_lerp) StartScreenChange();
    _lerp = true;
    _settled = false;
    if (ScrollRect* sr = _scroll_rect.get()) sr->StopMovement();
    SetCurrentPage(page);
    _lerp_target = {GetPositionforPage(page), 0, 0};
    // Raised even when the page was already current, as SetCurrentPage returns early then.
    m_OnSelectionPageChangedEvent.Raise(_currentPage);
}

void ScrollSnapBase::StepBy(int delta) {
    BeginGlide();
    if (!_lerp) {
        StartScreenChange();
        // After a drag the stored target is stale, so a step from rest counts from the row itself.
        _lerp_target = {RowPosition(), 0, 0};
    }
    _lerp = true;
    _settled = false;
    if (ScrollRect* sr = _scroll_rect.get()) sr->StopMovement();
    // From the page the row rests on or glides to, so quick steps add up.
    const int slot = SlotForPosition(_lerp_target.x) + delta;
    SetCurrentPage(slot);
    // The slot is not reduced to a page: from page 4 of 5 a step forward aims at slot 5, shown as
    // page 0, and the row keeps its direction.
    _lerp_target = {PositionForSlot(slot), 0, 0};
    m_OnSelectionPageChangedEvent.Raise(_currentPage);
}

void ScrollSnapBase::NextScreen() {
    if (_screens <= 0) return;
    if (_isInfinate) {
        StepBy(1);
    } else if (_currentPage < _screens - 1) {
        GoToScreen(_currentPage + 1);
    } else if (WrapsOnNext()) {
        GoToScreen(0);
    }
}

void ScrollSnapBase::PreviousScreen() {
    if (_screens <= 0) return;
    if (_isInfinate)
        StepBy(-1);
    else if (_currentPage > 0)
        GoToScreen(_currentPage - 1);
}

// Raises no start event and leaves _settled alone, since it normally finishes a change that a drag
// has opened.
void ScrollSnapBase::ScrollToClosestElement() {
    BeginGlide();
    _lerp = true;
    if (ScrollRect* sr = _scroll_rect.get()) sr->StopMovement();
    const int slot = SlotForPosition(RowPosition());
    SetCurrentPage(slot);
    _lerp_target = {PositionForSlot(slot), 0, 0};
    m_OnSelectionPageChangedEvent.Raise(_currentPage);
}

// Each frame does one of three things: settles or closes an open change on a resting row, advances
// a glide, or tracks the page of a row moved by drag or inertia and catches it once it is slow
// enough.
void ScrollSnapBase::Update() {
    ScrollRect* sr = _scroll_rect.get();
    if (!sr || !_screensContainer || _screens <= 0 || _childSize <= 0) return;
    const Vector2 velocity = sr->velocity();
    float x = RowPosition();
    if (!_lerp && velocity.SqrMagnitude() < 1e-10f) {
        if (!_settled && !_pointerDown) {
            if (!IsRectSettledOnaPage(x))
                ScrollToClosestElement();
            else
                // A drag that ends exactly on a page still ends its change.
                EndScreenChange();
        }
        return;
    }
    if (_lerp) {
        const float dt = UseTimeScale ? Time::deltaTime() : Time::unscaledDeltaTime();
        // Covers a share of the remaining distance, 0.125 at speed 7.5 and 1/60 s, so the row
        // slows down as it nears the target; the 0.1 check below ends the approach.
        x = Mathf::Lerp(x, _lerp_target.x, transitionSpeed * dt);
        if (std::fabs(x - _lerp_target.x) < 0.1f) {
            x = _lerp_target.x;
            SetRowPosition(x);
            // Cleared before SetCurrentPage, so that a page change found on arrival still raises
            // its event.
            _lerp = false;
            SetCurrentPage(GetPageforPosition(x));
            EndScreenChange();
            return;
        }
        SetRowPosition(x);
        FollowRowWhileGliding(x);
        return;
    }
    SetCurrentPage(GetPageforPosition(x));
    if (!_pointerDown && std::fabs(velocity.x) > 0.01f &&
        std::fabs(velocity.x) < static_cast<float>(SwipeVelocityThreshold))
        ScrollToClosestElement();
}

void ScrollSnapBase::OnBeginDrag(PointerEventData& data) {
    // The scroll view handed a drag across it to someone above.
    if (data.pointerDrag && data.pointerDrag != gameObject()) return;
    // OnDrag and OnEndDrag do nothing without this flag, so a drag handed to another object is
    // ignored to its end.
    _pointerDown = true;
    _settled = false;
    StartScreenChange();
    const float x = RowPosition();
    _startPosition = {x, 0, 0};
}

void ScrollSnapBase::OnDrag(PointerEventData&) {
    if (!_pointerDown) return;
    // The drag takes over from a glide; _settled stays false, so Update brings the row to rest
    // after the release.
    _lerp = false;
    if (UseLockDistance)
        if (ScrollRect* sr = _scroll_rect.get();
            sr && std::fabs(RowPosition() - _startPosition.x) > static_cast<float>(LockScrollingDistance))
            sr->SetEnabled(false);
}

void ScrollSnapBase::OnEndDrag(PointerEventData&) {
    if (!_pointerDown) return;
    _pointerDown = false;
    ScrollRect* sr = _scroll_rect.get();
    if (!sr) return;
    // Undoes the lock OnDrag may have set, before any later return.
    if (UseLockDistance) sr->SetEnabled(true);
    if (!sr->horizontal) return;
    const float x = RowPosition();
    const float moved = _startPosition.x - x;  // > 0: the row went left, towards later pages
    const float distance = std::fabs(moved);
    // If NextScreen or PreviousScreen has no page to go to, or neither swipe mode is on, _settled
    // is still false and Update settles the row.
    if (UseHardSwipe) {
        sr->StopMovement();
        if (distance > static_cast<float>(FastSwipeThreshold)) {
            if (moved > 0)
                NextScreen();
            else
                PreviousScreen();
        } else {
            ScrollToClosestElement();
        }
    } else if (UseFastSwipe && distance < panelDimensions.width && distance >= static_cast<float>(FastSwipeThreshold)) {
        sr->StopMovement();
        // A swipe that already went a third of a page that way only needs to settle.
        if (distance > _childSize / 3.0f)
            ScrollToClosestElement();
        else if (moved > 0)
            NextScreen();
        else
            PreviousScreen();
    }
}

void ScrollSnapBase::OnPointerDown(PointerEventData&) {
    if (OnTuchScroll) OnTuchScroll();
}

void ScrollSnapBase::OnPointerUp(PointerEventData&) {
    if (OnReleaseScroll) OnReleaseScroll();
}

void ScrollSnapBase::UpdateVisible() {
    if (_isInfinate || _screens <= 0) return;
    // The pages around the row stay too, while a glide has yet to reach the current page.
    const int under = GetPageforPosition(RowPosition());
    // With 10 pages, a reach of 2 and a jump from page 0 to 8, pages 0 to 2 and 6 to 9 are active.
    for (int i = 0; i < _screens; ++i)
        if (GameObject* page = ChildObjects[static_cast<size_t>(i)].get())
            page->SetActive(std::abs(i - _currentPage) <= _halfNoVisibleItems ||
                            std::abs(i - under) <= _halfNoVisibleItems);
}

void ScrollSnapBase::ChangeBulletsInfo(int page) {
    GameObject* row = Pagination.get();
    if (!row) return;
    int i = 0;
    // Toggles are matched by child position, and a child without a toggle still takes up a number.
    for (Transform* c : row->transform()->children()) {
        if (auto* toggle = c->gameObject()->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(i == page);
        ++i;
    }
}

void ScrollSnapBase::UpdatePrevNextButtons() {
    if (GameObject* prev = PrevButton.get()) prev->SetActive(_isInfinate || _currentPage > 0);
    if (GameObject* next = NextButton.get()) next->SetActive(_isInfinate || _currentPage < _screens - 1);
}

}  // namespace Tintora::Common
