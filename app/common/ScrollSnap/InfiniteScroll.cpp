/*
 * Makes a scroll view endless by carrying items that pass one end of the row round to the other,
 * with no copies made. Init collects the content's children and subscribes to the scroll event.
 * Scrolling then measures the spacing between items, switches the layout components off and, from
 * there on, OnScroll places the items itself. One full turn is the spacing times the number of
 * items, and an item always moves by whole turns, which keeps the gaps even.
 */
#include "app/common/ScrollSnap/InfiniteScroll.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Common {

InfiniteScroll::~InfiniteScroll() {
    // The handler captures this, so it must leave the scroll view's event before the component
    // goes. The scroll view may be gone first, hence the check.
    if (ScrollRect* sr = _scrollRect.get(); sr && _subscribed) sr->onValueChanged.UnsubscribeOwner(this);
}

void InfiniteScroll::VisitReferences(ReferenceVisitor&) {}

void InfiniteScroll::Awake() {
    if (!InitByUser) Init();
}

void InfiniteScroll::SetNewItems(const std::vector<Ref<GameObject>>& newItems) {
    ScrollRect* sr = GetComponent<ScrollRect>();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    if (content) {
        // Parenting comes first because Init collects the content's children, not this list.
        // Children already in the content therefore stay part of the row, and null entries are
        // skipped.
        for (const auto& item : newItems)
            if (GameObject* go = item.get()) go->transform()->SetParent(content, false);
    }
    _initialized = false;
    _recordOffsetX = _recordOffsetY = 0;
    Init();
}

void InfiniteScroll::Init() {
    ScrollRect* sr = GetComponent<ScrollRect>();
    if (!sr) {
        LogError("InfiniteScroll: no scroll view on " + gameObject()->name());
        return;
    }
    _scrollRect = sr;
    // Init runs again through SetNewItems; the flag keeps it to one subscription, so a scroll is
    // not handled twice.
    if (!_subscribed) {
        sr->onValueChanged.Subscribe([this](Vector2 p) { OnScroll(p); }, this);
        _subscribed = true;
    }
    // The content has to travel past its own bounds without being stopped or pulled back, as an
    // endless row has no real end.
    sr->movementType = ScrollRect::MovementType::Unrestricted;
    RectTransform* content = sr->content.get();
    if (content) {
        GameObject* c = content->gameObject();
        _contentSizeFitter = c->GetComponent<ContentSizeFitter>();
        _verticalLayoutGroup = c->GetComponent<VerticalLayoutGroup>();
        _horizontalLayoutGroup = c->GetComponent<HorizontalLayoutGroup>();
        _gridLayoutGroup = c->GetComponent<GridLayoutGroup>();
    }
    _isVertical = sr->vertical;
    _isHorizontal = sr->horizontal;
    if (_isVertical && _isHorizontal) LogError("InfiniteScroll: a scroll view may be endless in one direction only");
    items.clear();
    if (content)
        for (Transform* t : content->children()) items.emplace_back(t->gameObject());
    _itemCount = static_cast<int>(items.size());
    // An empty row stays uninitialized, and OnScroll then returns before it measures or moves
    // anything.
    _initialized = _itemCount > 0;
}

void InfiniteScroll::DisableGridComponents() {
    if (_hasDisabledGridComponents) return;
    // The spacing is the distance between the first two items, so it includes the layout's gap:
    // items at x 0 and 320 give 320. A lone item has no neighbour to measure against, and its own
    // size stands in.
    auto* a = dynamic_cast<RectTransform*>(items.size() > 0 && items[0] ? items[0]->transform() : nullptr);
    auto* b = dynamic_cast<RectTransform*>(items.size() > 1 && items[1] ? items[1]->transform() : nullptr);
    if (a && b) {
        _recordOffsetX = std::fabs(a->anchoredPosition().x - b->anchoredPosition().x);
        _recordOffsetY = std::fabs(a->anchoredPosition().y - b->anchoredPosition().y);
    } else if (a) {
        _recordOffsetX = a->rect().width;
        _recordOffsetY = a->rect().height;
    }
    // Half of a full turn to each side of the view's origin: five items spaced 320 apart make a
    // turn of 1600 and a margin of 800.
    _disableMarginX = _recordOffsetX * static_cast<float>(_itemCount) * 0.5f;
    _disableMarginY = _recordOffsetY * static_cast<float>(_itemCount) * 0.5f;
    // An active layout group would set the items back in its own arrangement and undo the moves
    // made in OnScroll, so these go off once the spacing has been read.
    if (ContentSizeFitter* f = _contentSizeFitter.get()) f->SetEnabled(false);
    if (VerticalLayoutGroup* g = _verticalLayoutGroup.get()) g->SetEnabled(false);
    if (HorizontalLayoutGroup* g = _horizontalLayoutGroup.get()) g->SetEnabled(false);
    if (GridLayoutGroup* g = _gridLayoutGroup.get()) g->SetEnabled(false);
    // With both spacings at 0 the flag stays false, and OnScroll goes no further than this step.
    _hasDisabledGridComponents = _recordOffsetX > 0 || _recordOffsetY > 0;
}

void InfiniteScroll::OnScroll(Vector2) {
    ScrollRect* sr = _scrollRect.get();
    if (!_initialized || !sr || _itemCount == 0) return;
    DisableGridComponents();
    if (!_hasDisabledGridComponents) return;
    const Transform* view = sr->viewport ? static_cast<Transform*>(sr->viewport.get()) : sr->transform();
    const float spanX = _recordOffsetX * static_cast<float>(_itemCount);
    const float spanY = _recordOffsetY * static_cast<float>(_itemCount);
    for (const auto& ref : items) {
        GameObject* go = ref.get();
        auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
        if (!rt) continue;
        // A long jump may need several whole turns.
        for (int guard = 0; guard < 64; ++guard) {
            // The position in the view's space decides whether an item wraps, while the move is
            // made in its anchored position. It is read afresh on each pass because the last pass
            // may have moved the item.
            const Vector3 local = view->InverseTransformPoint(rt->position());
            Vector2 p = rt->anchoredPosition();
            // Past the far end an item goes round to the near one and leads the children; past
            // the near end it goes to the far one and closes them.
            bool first = false;
            // Take a turn of 1600, a margin of 800 and a threshold of 100, with view and content
            // at the same scale: an item at 950 goes to -650, within both limits, and the next
            // pass ends the loop. The threshold widens this side only.
            if (_isHorizontal && spanX > 0 && local.x > _disableMarginX + _threshold) {
                p.x -= spanX;
                first = true;
            } else if (_isHorizontal && spanX > 0 && local.x < -_disableMarginX) {
                p.x += spanX;
            } else if (_isVertical && spanY > 0 && local.y > _disableMarginY + _threshold) {
                p.y -= spanY;
                first = true;
            } else if (_isVertical && spanY > 0 && local.y < -_disableMarginY) {
                p.y += spanY;
            } else {
                break;
            }
            _newAnchoredPosition = p;
            rt->SetAnchoredPosition(p);
            // Child order follows the new position. The items list keeps its own order, so
            // changing siblings here does not disturb the loop over it.
            if (first)
                rt->SetAsFirstSibling();
            else
                rt->SetAsLastSibling();
        }
    }
}

}  // namespace Tintora::Common
