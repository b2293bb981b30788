#pragma once
// The carousel paging control: "next" on the last page goes back to page 0, pages can be added
// and removed after start, an endless row can be switched on, and the pages can advance by
// themselves at an interval.
#include <vector>

#include "app/common/ScrollSnap/ScrollSnapBase.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Common {

class InfiniteScroll;

class HorizontalScrollSnap : public ScrollSnapBase {
    ENGINE_COMPONENT(HorizontalScrollSnap)
public:
    Engine::Ref<InfiniteScroll> infiniteScroll;
    float _timeBetweenPagesSwiping = 1.0f;

    HorizontalScrollSnap() = default;
    HorizontalScrollSnap(const HorizontalScrollSnap& other) = default;

    // The page keeps its local placement under the row.
    void AddChild(Engine::GameObject* page) { AddChild(page, false); }
    void AddChild(Engine::GameObject* page, bool worldPositionStays);
    // The page leaves the row (it is not destroyed); null for an index that is not a page.
    Engine::GameObject* RemoveChild(int index);
    std::vector<Engine::GameObject*> RemoveAllChildren();
    void UpdateAfterPromoPageRemoved();
    void InitInfiniteScroll();
    void SetTimeBetweenPagesSwiping(float seconds) { _timeBetweenPagesSwiping = seconds; }
    void StartAutoScrollingPages();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    bool WrapsOnNext() const override { return true; }

private:
    void AfterPagesChanged();
    Engine::Routine AutoScrollPages(float interval);
};

}  // namespace Tintora::Common
