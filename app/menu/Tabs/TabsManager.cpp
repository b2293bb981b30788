/*
 * Ties the tab buttons, the scrollbar and the page list together. A press only asks the list to
 * scroll; the tab lights later, when the list reports a position and OnScroll turns it into a page
 * and then into a category. LateUpdate runs the same path when the number of pages changes. The
 * subscription is tracked in subscribed_, so Start and OnEnable can both ask for it without
 * doubling it.
 */
#include "app/menu/Tabs/TabsManager.hpp"

#include <algorithm>
#include <cmath>

#include "app/core/GlobalEvents.hpp"
#include "app/menu/MenuApp.hpp"

namespace Tintora::Menu {

void TabsManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(categoriesGridAdapter);
    visit(myGalleryTab);
    visit(allTab);
    visit(communityTab);
    visit(tabsScrollbar);
    visit(myGalleryPointer);
    visit(subscribed_);
}

void TabsManager::Start() {
    // A builder may link the page list after the bar was enabled.
    ListenToPages();
    // Every tab starts unlit; the first page in view lights its own.
    for (ProfileTab* tab : {myGalleryTab.get(), allTab.get(), communityTab.get()})
        if (tab) tab->UpdateStateTab(false);
}

// Does nothing when already subscribed to this adapter, and leaves the old one before joining a
// new one, so a position is handled once.
void TabsManager::ListenToPages() {
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (!pages || subscribed_.get() == pages) return;
    if (CategoriesGridAdapter* old = subscribed_.get()) old->scrollPositionChanged.UnsubscribeOwner(this);
    subscribed_ = pages;
    pages->scrollPositionChanged.Subscribe(
        [self = Engine::Ref<TabsManager>(this)](double pos) {
            if (self) self->OnScroll(pos);
        },
        this);
}

void TabsManager::OnEnable() {
    ListenToPages();
    GlobalEvents::OnNewLikesDetected.Subscribe(
        [self = Engine::Ref<TabsManager>(this)] {
            if (self) self->SetNewLikesPointer();
        },
        this);
    // Forces the next LateUpdate to treat a list that already has pages as new, which sizes the
    // bar and lights the tab again.
    seenPages_ = 0;
}

void TabsManager::OnDisable() {
    if (CategoriesGridAdapter* pages = subscribed_.get()) pages->scrollPositionChanged.UnsubscribeOwner(this);
    // Must be cleared, or ListenToPages would take the adapter as still subscribed on the next
    // enable and skip it.
    subscribed_ = nullptr;
    GlobalEvents::OnNewLikesDetected.UnsubscribeOwner(this);
}

void TabsManager::LateUpdate() {
    // The list raises no position event when its pages arrive at the position it already has.
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (!pages) return;
    const int count = pages->Data.Count();
    if (count == seenPages_) return;
    // Stored for an empty list too, so pages that come back later count as a change. The handle
    // takes one page's share of the bar: four pages give 0.25.
    seenPages_ = count;
    if (Engine::UI::Scrollbar* bar = tabsScrollbar.get(); bar && count > 0)
        bar->SetSize(1.0f / static_cast<float>(count));
    if (count > 0) OnScroll(pages->GetNormalizedPosition());
}

std::optional<int> TabsManager::PageAt(double pos, int pages) {
    // A position that is not finite has no page and must not reach the cast to int.
    if (pages <= 0 || !std::isfinite(pos)) return std::nullopt;
    if (pages == 1) return 0;
    // Positions 0 to 1 span pages - 1 steps. With five pages, 0.252 becomes 1.008, within
    // kPageBand of 1, so page 1; 0.26 becomes 1.04, too far off, so none.
    const double at = std::clamp(pos, 0.0, 1.0) * static_cast<double>(pages - 1);
    const double nearest = std::round(at);
    if (std::abs(at - nearest) > kPageBand) return std::nullopt;
    return static_cast<int>(nearest);
}

std::optional<TabsManager::Categories> TabsManager::TabOfPage(int page) const {
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (!pages || page < 0 || page >= pages->Data.Count()) return std::nullopt;
    const auto& category = pages->Data[page].categoryData;
    // The gallery flag wins if both are set. A page without category data falls through to All.
    if (category && category->isMyGallery) return Categories::Gallery;
    if (category && category->isCommunity) return Categories::Community;
    return Categories::All;
}

std::optional<int> TabsManager::PageOf(Categories c) const {
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (!pages) return std::nullopt;
    // Goes up from the first page, so the lowest index wins when several pages share a category,
    // as ordinary ones do under All.
    for (int i = 0; i < pages->Data.Count(); ++i)
        if (TabOfPage(i) == c) return i;
    return std::nullopt;
}

void TabsManager::OnScroll(double pos) {
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (pages) {
        if (std::optional<int> page = PageAt(pos, pages->Data.Count()))
            if (std::optional<Categories> tab = TabOfPage(*page)) ChangeButtons(*tab);
    }
    // Moves between pages too, unlike the highlight. Setting the value without notifying keeps the
    // bar from raising its own change event in reply.
    if (Engine::UI::Scrollbar* bar = tabsScrollbar.get())
        bar->SetValueWithoutNotify(static_cast<float>(std::clamp(pos, 0.0, 1.0)));
}

ProfileTab* TabsManager::TabFor(Categories c) const {
    switch (c) {
        case Categories::Gallery: return myGalleryTab.get();
        case Categories::All: return allTab.get();
        case Categories::Community: return communityTab.get();
    }
    return nullptr;
}

void TabsManager::ChangeButtons(Categories c) {
    current_ = c;
    // Every tab gets its state, so lighting one puts the others out; tabs already in the right
    // state ignore the call.
    for (Categories each : {Categories::Gallery, Categories::All, Categories::Community})
        if (ProfileTab* tab = TabFor(each)) tab->UpdateStateTab(each == c);
}

void TabsManager::SetNewLikesPointer() {
    if (Engine::GameObject* pointer = myGalleryPointer.get(); pointer && !pointer->activeSelf())
        pointer->SetActive(true);
}

void TabsManager::ScrollToTab(Categories c) {
    MenuApp::PlayClick();
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (!pages) return;
    if (std::optional<int> page = PageOf(c)) pages->ScrollToPage(*page);
}

void TabsManager::ScrollToMyGallery() { ScrollToTab(Categories::Gallery); }
void TabsManager::ScrollToAll() { ScrollToTab(Categories::All); }
void TabsManager::ScrollToCommunity() { ScrollToTab(Categories::Community); }

}  // namespace Tintora::Menu
