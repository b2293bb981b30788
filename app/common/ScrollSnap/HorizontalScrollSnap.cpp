/*
 * Keeps the paged row consistent while pages come and go, and turns pages on a timer. Adding and
 * removing both end in AfterPagesChanged, which brings the page list, layout, current page,
 * bullets and buttons back in line with the row. In endless mode that step also hands the pages to
 * InfiniteScroll.
 */
#include "app/common/ScrollSnap/HorizontalScrollSnap.hpp"

#include <algorithm>

#include "app/common/ScrollSnap/InfiniteScroll.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Common {

void HorizontalScrollSnap::VisitReferences(ReferenceVisitor& visit) {
    ScrollSnapBase::VisitReferences(visit);
    visit(infiniteScroll);
}

void HorizontalScrollSnap::Awake() {
    ScrollSnapBase::Awake();
    if (!infiniteScroll) infiniteScroll = GetComponent<InfiniteScroll>();
}

void HorizontalScrollSnap::AfterPagesChanged() {
    _lerp = false;
    if (ScrollRect* sr = _scroll_rect.get()) sr->SetHorizontalNormalizedPosition(0);
    GetChildrenFromContainer();
    DistributePages();
    if (MaskArea) UpdateVisible();
    // Has to come after the page list is re-read and before the row is positioned. With _screens
    // at 3, an index of 4 becomes 2; at 0 the inner max keeps the upper bound at 0, since clamp
    // needs bounds in order.
    _currentPage = std::clamp(_currentPage.get(), 0, std::max(0, _screens - 1));
    SetScrollContainerPosition();
    ChangeBulletsInfo(_currentPage);
    UpdatePrevNextButtons();
    if (InfiniteScroll* inf = infiniteScroll.get(); inf && _isInfinate) inf->SetNewItems(ChildObjects);
}

void HorizontalScrollSnap::AddChild(GameObject* page, bool worldPositionStays) {
    RectTransform* row = _screensContainer.get();
    if (!page || !row) return;
    if (ScrollRect* sr = _scroll_rect.get()) sr->SetHorizontalNormalizedPosition(0);
    page->transform()->SetParent(row, worldPositionStays);
    if (auto* self = dynamic_cast<RectTransform*>(transform())) panelDimensions = self->rect();
    // An anchor point still at zero gets its default here, before AfterPagesChanged distributes
    // the pages.
    if (_childAnchorPoint == Vector2{}) _childAnchorPoint = {0.0f, 0.5f};
    AfterPagesChanged();
}

GameObject* HorizontalScrollSnap::RemoveChild(int index) {
    RectTransform* row = _screensContainer.get();
    if (!row || index < 0 || index >= row->childCount()) return nullptr;
    GameObject* page = row->GetChild(index)->gameObject();
    page->transform()->SetParent(nullptr, false);
    AfterPagesChanged();
    return page;
}

std::vector<GameObject*> HorizontalScrollSnap::RemoveAllChildren() {
    std::vector<GameObject*> out;
    RectTransform* row = _screensContainer.get();
    if (!row) return out;
    // Detaching a page shortens the row, so index 0 is the next page each time and the result
    // keeps the row's order.
    while (row->childCount() > 0) {
        GameObject* page = row->GetChild(0)->gameObject();
        page->transform()->SetParent(nullptr, false);
        out.push_back(page);
    }
    _currentPage = 0;
    AfterPagesChanged();
    return out;
}

void HorizontalScrollSnap::UpdateAfterPromoPageRemoved() { AfterPagesChanged(); }

void HorizontalScrollSnap::InitInfiniteScroll() {
    InfiniteScroll* inf = infiniteScroll.get();
    if (!inf) return;
    inf->Init();
    // Endless mode follows the outcome of Init: a row without items stays uninitialized and
    // therefore bounded.
    _isInfinate = inf->IsInitialized();
}

void HorizontalScrollSnap::StartAutoScrollingPages() {
    // The interval is passed by value, so SetTimeBetweenPagesSwiping has to be called first; a
    // later change does not reach a running loop.
    StartCoroutine(this, AutoScrollPages(_timeBetweenPagesSwiping));
}

Routine HorizontalScrollSnap::AutoScrollPages(float interval) {
    for (;;) {
        co_await WaitForSeconds(interval);
        // A turn that falls due while the pointer is down is skipped, not postponed: the next
        // chance comes a full interval later.
        if (!_pointerDown) NextScreen();
    }
}

}  // namespace Tintora::Common
