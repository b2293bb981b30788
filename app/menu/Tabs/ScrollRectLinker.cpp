/*
 * Passes the page list's scroll position on to the tab strip through an event subscription. Start
 * launches a coroutine that makes the link, after the first-launch wait where that applies, so the
 * strip does not follow during the wait. OnDestroy takes the subscription back.
 */
#include "app/menu/Tabs/ScrollRectLinker.hpp"

#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Menu {

void ScrollRectLinker::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(scrollRect);
    visit(categoriesGridAdapter);
    visit(linked_);
}

void ScrollRectLinker::Awake() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<Engine::UI::ScrollRect>();
}

void ScrollRectLinker::Start() { Engine::StartCoroutine(this, StartRoutine()); }

Engine::Routine ScrollRectLinker::StartRoutine() {
    if (!MenuApp::IsTablet() && MenuSessionData::firstLaunch) {
        co_await Engine::WaitForSeconds(kFirstLaunchWait);
        if (Engine::UI::ScrollRect* strip = scrollRect.get())
            strip->SetHorizontalNormalizedPosition(kFirstLaunchPosition);
    }
    // Read after the wait, so an adapter assigned in the meantime is still found. With none by now
    // the routine ends and does not try again.
    CategoriesGridAdapter* pages = categoriesGridAdapter.get();
    if (!pages || linked_) co_return;
    linked_ = pages;
    pages->scrollPositionChanged.Subscribe(
        [self = Engine::Ref<ScrollRectLinker>(this)](double pos) {
            if (self) self->MirrorPos(pos);
        },
        this);
}

void ScrollRectLinker::MirrorPos(double pos) {
    if (Engine::UI::ScrollRect* strip = scrollRect.get())
        strip->SetHorizontalNormalizedPosition(static_cast<float>(pos));
}

void ScrollRectLinker::Unlink() {
    // Uses linked_ rather than the public field, which may have been pointed at another adapter
    // since subscribing.
    if (CategoriesGridAdapter* pages = linked_.get()) pages->scrollPositionChanged.UnsubscribeOwner(this);
    linked_ = nullptr;
}

void ScrollRectLinker::OnDestroy() { Unlink(); }

}  // namespace Tintora::Menu
