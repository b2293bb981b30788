/*
 * Shows a long list through a few views holders, moving them from item to item as the content
 * scrolls. Items share one size, so positions follow by arithmetic from a Layout snapshot of
 * settings, viewport and count. Scrolling, count changes and the per-frame check end in
 * UpdateVisible, which runs UpdateOnce to size the content, find the visible index range and keep,
 * recycle, unpark or make holders for it. Holders belong to visible_, in index order, or to bin_,
 * inactive. Calls that scroll or change the count run Init first, so they work before Start.
 */
#include "engine/ui/RecyclerView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

namespace Engine::UI {

RecyclerView::~RecyclerView() = default;

void RecyclerView::VisitReferences(ReferenceVisitor& visit) { BaseParameters().VisitReferences(visit); }

void RecyclerView::Start() { Init(); }

// Runs once. Without a rect to scroll in it logs and leaves initialized_ false, so the next call
// tries again.
void RecyclerView::Init() {
    if (initialized_) return;
    RecyclerParams& p = BaseParameters();
    RectTransform* self = dynamic_cast<RectTransform*>(transform());
    RectTransform* view = p.viewport.get() ? p.viewport.get() : self;
    if (!view) {
        LogError("RecyclerView: " + gameObject()->name() + " has no RectTransform to scroll in");
        return;
    }
    viewport_ = view;
    RectTransform* c = p.content.get();
    if (!c) {
        c = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Content", view)->transform());
        // Written back to the parameters, so the made content is found and visited like one that
        // was assigned.
        p.content = c;
    }
    content_ = c;
    ScrollRect* sr = GetComponent<ScrollRect>();
    if (!sr) sr = gameObject()->AddComponent<ScrollRect>();
    scrollRect_ = sr;
    sr->content = c;
    sr->viewport = view;
    sr->vertical = p.vertical();
    sr->horizontal = !p.vertical();
    // The content hangs from the viewport's start edge and stretches across it. With the pivot on
    // that edge, anchoredPosition is the scroll distance itself: y grows as a vertical list
    // scrolls on, x falls as a horizontal one does.
    if (p.vertical()) {
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
    } else {
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
    }
    c->SetSizeDelta({0, 0});
    c->SetAnchoredPosition({0, 0});
    if (GameObject* t = p.itemTemplate.get())
        if (t->activeSelf() && t->transform()->IsChildOf(c)) t->SetActive(false);
    sr->onValueChanged.Subscribe([this](Vector2) { UpdateVisible(); }, this);
    // Set before the first update, which returns at once while this is false.
    initialized_ = true;
    UpdateVisible();
}

void RecyclerView::OnDisable() { CancelSmoothScroll(); }

void RecyclerView::OnDestroy() {
    CancelSmoothScroll();
    if (ScrollRect* sr = scrollRect_.get()) sr->onValueChanged.UnsubscribeOwner(this);
    // The lists are emptied before any hook runs, so a hook that asks for holders finds none
    // instead of one half destroyed.
    std::vector<std::unique_ptr<ViewsHolder>> visible = std::move(visible_);
    std::vector<std::unique_ptr<ViewsHolder>> bin = std::move(bin_);
    visible_.clear();
    bin_.clear();
    for (auto& vh : visible) DestroyHolder(std::move(vh), true);
    for (auto& vh : bin) DestroyHolder(std::move(vh), false);
}

void RecyclerView::LateUpdate() {
    if (!initialized_) return;
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 pos = c->anchoredPosition();
    const float along = BaseParameters().vertical() ? pos.y : pos.x;
    // Compares the live settings, viewport size and position with those of the last update, which
    // catches changes nobody reported. A list at rest costs this comparison and binds nothing.
    if (!havePlaced_ || !(CurrentLayout() == placed_) || along != lastContentPos_) UpdateVisible();
}

// ---------------------------------------------------------------- geometry

float RecyclerView::ItemSize() const {
    const RecyclerParams& p = BaseParameters();
    if (p.defaultItemSize > 0) return p.defaultItemSize;
    return static_cast<float>(GetViewportSize());
}

float RecyclerView::CrossSize() const {
    const RecyclerParams& p = BaseParameters();
    RectTransform* v = viewport_.get();
    if (!v) return 0.0f;
    const Rect r = v->rect();
    return p.vertical() ? r.width - p.contentPadding.horizontal() : r.height - p.contentPadding.vertical();
}

// Folds both orientations into one form: padStart and padEnd lie along the scroll axis, padA and
// padB across it (left and right, or bottom and top). Comparing two of these tells whether holders
// need placing again.
RecyclerView::Layout RecyclerView::CurrentLayout() const {
    const RecyclerParams& p = BaseParameters();
    Layout l;
    l.viewport = static_cast<float>(GetViewportSize());
    l.cross = CrossSize();
    l.item = ItemSize();
    l.spacing = p.spacing;
    const RectOffset& pad = p.contentPadding;
    if (p.vertical()) {
        l.padStart = pad.top, l.padEnd = pad.bottom, l.padA = pad.left, l.padB = pad.right;
    } else {
        l.padStart = pad.left, l.padEnd = pad.right, l.padA = pad.bottom, l.padB = pad.top;
    }
    l.count = count_;
    return l;
}

// Spacing goes between items, not after the last: paddings of 10 and 10 with 5 items of 100 and
// spacing 5 give 20 + 500 + 20 = 540. Doubles keep long lists exact where a float would start to
// round.
double RecyclerView::ContentSizeFor(const Layout& l) const {
    double size = static_cast<double>(l.padStart) + l.padEnd;
    if (l.count > 0) size += static_cast<double>(l.count) * l.item + static_cast<double>(l.count - 1) * l.spacing;
    return std::max(0.0, size);
}

// Content of 540 in a viewport of 300 scrolls by 240; content that fits scrolls by 0.
double RecyclerView::MaxScroll(const Layout& l) const { return std::max(0.0, ContentSizeFor(l) - l.viewport); }

double RecyclerView::GetContentSize() const { return ContentSizeFor(CurrentLayout()); }

double RecyclerView::GetViewportSize() const {
    RectTransform* v = viewport_.get();
    if (!v) return 0.0;
    const Rect r = v->rect();
    return BaseParameters().vertical() ? r.height : r.width;
}

// Distance scrolled from the start, positive towards the end in both orientations. It is negative
// while the list is pulled past its start.
double RecyclerView::GetScrollOffset() const {
    RectTransform* c = content_.get();
    if (!c) return 0.0;
    const Vector2 pos = c->anchoredPosition();
    return BaseParameters().vertical() ? pos.y : -pos.x;
}

// A vertical list reads 1 at the top and 0 at the bottom, a horizontal one 0 at the left and 1 at
// the right. Pulls past an edge are clamped away, and content that fits reads as being at the
// start.
double RecyclerView::GetNormalizedPosition() const {
    const bool vertical = BaseParameters().vertical();
    const Layout l = CurrentLayout();
    const double max = MaxScroll(l);
    const double f = max > 0 ? std::clamp(GetScrollOffset() / max, 0.0, 1.0) : 0.0;
    return vertical ? 1.0 - f : f;
}

double RecyclerView::GetAbsoluteNormalizedPosition() const {
    const Layout l = CurrentLayout();
    const double max = MaxScroll(l);
    // The floor of 1 keeps the divisions below defined for an empty list without padding.
    const double size = std::max(1.0, ContentSizeFor(l));
    const double s = GetScrollOffset();
    // Inside the bounds the usual fraction; past an edge the pulled distance over the content
    // size, so that (value - 1) x content size is how far a vertical list was pulled down.
    double f;
    // A vertical list with content size 540 pulled down by 54 has s = -54 and f = -0.1, so it
    // returns 1.1. Content that fits has no range to divide by and takes this branch too.
    if (s < 0 || max <= 0)
        f = s / size;
    else if (s > max)
        f = 1.0 + (s - max) / size;
    else
        f = s / max;
    return BaseParameters().vertical() ? 1.0 - f : f;
}

// Uses the sign of GetScrollOffset: positive moves towards the end of the list, whichever way it
// runs.
float RecyclerView::GetVelocity() const {
    ScrollRect* sr = scrollRect_.get();
    if (!sr) return 0.0f;
    return BaseParameters().vertical() ? sr->velocity().y : -sr->velocity().x;
}

void RecyclerView::SetVelocity(float velocity) {
    Init();
    if (ScrollRect* sr = scrollRect_.get())
        sr->SetVelocity(BaseParameters().vertical() ? Vector2{0, velocity} : Vector2{-velocity, 0});
}

// ---------------------------------------------------------------- position

void RecyclerView::SetScroll(double scroll) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    const float s = static_cast<float>(scroll);
    if (BaseParameters().vertical())
        c->SetAnchoredPosition({cur.x, s});
    else
        c->SetAnchoredPosition({-s, cur.y});
    UpdateVisible();
}

void RecyclerView::SetNormalizedPosition(double normalized) {
    Init();
    if (!initialized_) return;
    // A running smooth scroll would overwrite the new position at its next step, and leftover
    // inertia would carry the list away from it.
    CancelSmoothScroll();
    normalized = std::clamp(normalized, 0.0, 1.0);
    const double max = MaxScroll(CurrentLayout());
    if (ScrollRect* sr = scrollRect_.get()) sr->StopMovement();
    SetScroll(BaseParameters().vertical() ? (1.0 - normalized) * max : normalized * max);
}

double RecyclerView::TargetScroll(int index, float offset, float pivot) const {
    const Layout l = CurrentLayout();
    const double start = l.padStart + static_cast<double>(index) * (static_cast<double>(l.item) + l.spacing);
    const double s = start + static_cast<double>(pivot) * l.item - static_cast<double>(offset) * l.viewport;
    return std::clamp(s, 0.0, MaxScroll(l));
}

void RecyclerView::ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart,
                            float normalizedPositionOfItemPivotToUse) {
    ScrollToIndex(itemIndex, normalizedOffsetFromViewportStart, normalizedPositionOfItemPivotToUse);
}

void RecyclerView::ScrollToIndex(int index, float offset, float pivot) {
    Init();
    if (!initialized_ || count_ <= 0) return;
    CancelSmoothScroll();
    index = std::clamp(index, 0, count_ - 1);
    if (ScrollRect* sr = scrollRect_.get()) sr->StopMovement();
    SetScroll(TargetScroll(index, offset, pivot));
}

bool RecyclerView::SmoothScrollTo(int itemIndex, float duration, float normalizedOffsetFromViewportStart,
                                  float normalizedPositionOfItemPivotToUse, std::function<void()> onDone) {
    return SmoothScrollToIndex(itemIndex, duration, normalizedOffsetFromViewportStart,
                               normalizedPositionOfItemPivotToUse, std::move(onDone));
}

// Returns false, without calling onDone, when the list cannot be set up or has no items. Otherwise
// an index out of range goes to the nearest item.
bool RecyclerView::SmoothScrollToIndex(int index, float duration, float offset, float pivot,
                                       std::function<void()> onDone) {
    Init();
    if (!initialized_ || count_ <= 0) return false;
    CancelSmoothScroll();
    index = std::clamp(index, 0, count_ - 1);
    // Without a duration the jump happens here and onDone runs before this returns.
    if (duration <= 0) {
        ScrollToIndex(index, offset, pivot);
        if (onDone) onDone();
        return true;
    }
    if (ScrollRect* sr = scrollRect_.get()) sr->StopMovement();
    const double from = GetScrollOffset();
    const int target = index;
    // The tween's getter and setter share this value. It is the eased fraction of the way from 0
    // to 1, not a position, which lets the end point move while the tween runs.
    auto progress = std::make_shared<float>(0.0f);
    smooth_ = Tweens::To(
                  TweenTarget(this), [progress] { return *progress; },
                  [this, progress, from, target, offset, pivot](float t) {
                      *progress = t;
                      ScrollRect* sr = scrollRect_.get();
                      // A finger on the list takes over: the scroll gives up rather than pull
                      // against it.
                      if (sr && sr->isDragging()) {
                          CancelSmoothScroll();
                          return;
                      }
                      // Stopped at each step, so inertia adds nothing to the tweened position.
                      if (sr) sr->StopMovement();
                      // The target is read every step, so items resized on the way are still met.
                      const double to = TargetScroll(std::min(target, std::max(count_ - 1, 0)), offset, pivot);
                      SetScroll(from + (to - from) * t);
                  },
                  1.0f, duration)
                  .SetEase(Ease::InOutQuad);
    if (onDone) smooth_.OnComplete(std::move(onDone));
    return true;
}

bool RecyclerView::IsSmoothScrolling() const { return smooth_.IsActive(); }

// The handle is replaced as well, so nothing keeps pointing at the ended tween.
void RecyclerView::CancelSmoothScroll() {
    if (smooth_.IsActive()) smooth_.Kill();
    smooth_ = Tween();
}

// ---------------------------------------------------------------- items

void RecyclerView::ResetItems(int count, bool contentPanEndEdgeStationary, bool keepVelocity) {
    SetCount(count, contentPanEndEdgeStationary, keepVelocity, true);
}

// Holders already in view keep their bindings and move along with their items; ResetItems binds
// everything in view again.
void RecyclerView::InsertItems(int index, int count, bool contentPanEndEdgeStationary, bool keepVelocity) {
    InsertCount(index, count, contentPanEndEdgeStationary, keepVelocity, false);
}

void RecyclerView::Refresh(bool contentPanEndEdgeStationary, bool keepVelocity) {
    ResetItems(GetItemsCount(), contentPanEndEdgeStationary, keepVelocity);
}

// Changes the count and picks the scroll that goes with it. A negative count becomes 0.
void RecyclerView::SetCount(int count, bool endStationary, bool keepVelocity, bool rebindAll) {
    Init();
    count = std::max(0, count);
    if (!initialized_) {
        // The count is remembered, so a later Init that succeeds shows these items.
        count_ = count;
        return;
    }
    // Has to be read before count_ changes, because the layout takes its count from there.
    const Layout before = CurrentLayout();
    const double oldSize = ContentSizeFor(before), oldMax = MaxScroll(before);
    const double old = GetScrollOffset();
    count_ = count;
    const Layout after = CurrentLayout();
    double s = old;
    // Going from 5 to 7 items of 100 with spacing 5 adds 210 to the content, and adding 210 to the
    // scroll keeps the distance to the end edge.
    if (endStationary) s += ContentSizeFor(after) - oldSize;
    // A list at rest stays inside its new bounds; one pulled past an edge keeps the pull.
    if (old >= 0 && old <= oldMax) s = std::clamp(s, 0.0, MaxScroll(after));
    if (!keepVelocity)
        if (ScrollRect* sr = scrollRect_.get()) sr->StopMovement();
    // Moves the content directly rather than through SetScroll, which would run an extra update
    // without the rebind flag.
    if (s != old) {
        RectTransform* c = content_.get();
        const Vector2 cur = c->anchoredPosition();
        const float f = static_cast<float>(s);
        c->SetAnchoredPosition(BaseParameters().vertical() ? Vector2{cur.x, f} : Vector2{-f, cur.y});
    }
    UpdateVisible(rebindAll);
}

void RecyclerView::InsertCount(int index, int count, bool endStationary, bool keepVelocity, bool rebindAll) {
    if (count <= 0) return;
    // An index equal to the count appends.
    index = std::clamp(index, 0, count_.get());
    // Inserting 2 items at 3 turns visible holders 2, 3, 4 into 2, 5, 6. Done before SetCount,
    // whose update then keeps those still in view, places them anew and fills the gap at 3 and 4.
    if (!rebindAll)
        for (auto& vh : visible_)
            if (vh->itemIndex >= index) vh->itemIndex += count;
    SetCount(count_ + count, endStationary, keepVelocity, rebindAll);
}

// ---------------------------------------------------------------- holders

ViewsHolder* RecyclerView::HolderAt(int visiblePosition) const {
    if (visiblePosition < 0 || visiblePosition >= static_cast<int>(visible_.size())) return nullptr;
    return visible_[static_cast<size_t>(visiblePosition)].get();
}

ViewsHolder* RecyclerView::HolderOf(int index) const {
    for (auto& vh : visible_)
        if (vh->itemIndex == index) return vh.get();
    return nullptr;
}

void RecyclerView::DropHolders() {
    std::vector<std::unique_ptr<ViewsHolder>> visible = std::move(visible_);
    std::vector<std::unique_ptr<ViewsHolder>> bin = std::move(bin_);
    visible_.clear();
    bin_.clear();
    for (auto& vh : visible) DestroyHolder(std::move(vh), true);
    for (auto& vh : bin) DestroyHolder(std::move(vh), false);
}

// The hook comes first, while the views can still be used. The object may already be gone or
// going, and then only the holder is released.
void RecyclerView::DestroyHolder(std::unique_ptr<ViewsHolder> vh, bool isActive) {
    HolderDestroying(*vh, isActive);
    GameObject* go = vh->gameObject();
    if (go && !go->isDestroying()) {
        go->SetActive(false);
        Destroy(go);
    }
}

// Keeps the holder for reuse while the bin has room and destroys it otherwise; a capacity of 0
// keeps none.
void RecyclerView::Park(std::unique_ptr<ViewsHolder> vh) {
    GameObject* go = vh->gameObject();
    if (!go) return;  // destroyed from outside: nothing left to reuse
    if (static_cast<int>(bin_.size()) < BaseParameters().recycleBinCapacity) {
        if (go->activeSelf()) go->SetActive(false);
        bin_.push_back(std::move(vh));
    } else {
        DestroyHolder(std::move(vh), false);
    }
}

void RecyclerView::PlaceContent(const Layout& l) {
    RectTransform* c = content_.get();
    const float size = static_cast<float>(ContentSizeFor(l));
    // The content's anchors span the cross axis, so 0 there means as wide as the viewport, while
    // along the scroll axis the value is the full length.
    const Vector2 want = BaseParameters().vertical() ? Vector2{0, size} : Vector2{size, 0};
    if (c->sizeDelta() != want) c->SetSizeDelta(want);
}

// With padding 10, size 100 and spacing 5, item 3 starts at 10 + 3 * 105 = 325, so in a vertical
// list it sits at y = -325.
void RecyclerView::PlaceHolder(ViewsHolder& vh, const Layout& l) const {
    RectTransform* r = vh.root.get();
    if (!r) return;
    if (r->parent() != content_.get()) r->SetParent(content_.get(), false);
    const float at =
        static_cast<float>(l.padStart + static_cast<double>(vh.itemIndex) * (static_cast<double>(l.item) + l.spacing));
    if (BaseParameters().vertical()) {
        r->SetAnchors({0, 1}, {1, 1});
        r->SetPivot({0.5f, 1});
        // Paddings of 20 left and 10 right make the item 30 narrower than the content and move its
        // centre 5 to the right.
        r->SetSizeDelta({-(l.padA + l.padB), l.item});
        r->SetAnchoredPosition({(l.padA - l.padB) * 0.5f, -at});
    } else {
        r->SetAnchors({0, 0}, {0, 1});
        r->SetPivot({0, 0.5f});
        r->SetSizeDelta({l.item, -(l.padA + l.padB)});
        r->SetAnchoredPosition({at, (l.padA - l.padB) * 0.5f});
    }
}

void RecyclerView::UpdateVisible(bool rebindAll) {
    if (!initialized_ || !content_.get()) return;
    // Binding and placing can call back into the list. Running a second pass inside the first
    // would disturb the lists being rebuilt, so the request is noted, and one rebind request among
    // several is enough to rebind.
    if (updating_) {
        again_ = true;
        againRebind_ = againRebind_ || rebindAll;
        return;
    }
    updating_ = true;
    UpdateOnce(rebindAll);
    // Binding may have changed the list again (a handler that resets or scrolls).
    for (int guard = 0; again_ && guard < 8; ++guard) {
        // Cleared before the pass, so a request made during it is seen by the loop. The guard
        // allows eight extra passes, which ends the work even when binding changes the list every
        // time.
        again_ = false;
        const bool rebind = againRebind_;
        againRebind_ = false;
        UpdateOnce(rebind);
    }
    updating_ = false;
    // Raised after the flag is down, so a handler that scrolls the list gets a full update of its
    // own.
    RaisePositionEvents();
}

void RecyclerView::UpdateOnce(bool rebindAll) {
    const Layout l = CurrentLayout();
    PlaceContent(l);
    // Must be decided before placed_ is overwritten on the next line.
    const bool relayout = !havePlaced_ || !(l == placed_);
    placed_ = l;
    havePlaced_ = true;
    const double s = GetScrollOffset();
    // Stored as the raw anchored coordinate, which is what LateUpdate compares with.
    lastContentPos_ = static_cast<float>(BaseParameters().vertical() ? s : -s);

    // This range is empty, and stays so without items, viewport or a positive stride.
    int first = 0, last = -1;
    const double stride = static_cast<double>(l.item) + l.spacing;
    if (l.count > 0 && l.viewport > 0 && l.item > 0 && stride > 0) {
        const double lo = s, hi = s + l.viewport;
        // With scroll 210, padding 10, size 100, stride 105 and viewport 300, a = floor(100 / 105)
        // + 1 = 1 and b = ceil(500 / 105) - 1 = 4. Item 1 ends at 215 and item 4 starts at 430, so
        // both show. Items that merely touch an edge are left out.
        const double a = std::floor((lo - l.padStart - l.item) / stride) + 1.0;
        const double b = std::ceil((hi - l.padStart) / stride) - 1.0;
        // Clamped as doubles, because converting a value beyond the int range is undefined. first
        // may equal the count, which leaves the loop below nothing to do.
        first = static_cast<int>(std::clamp(a, 0.0, static_cast<double>(l.count)));
        last = static_cast<int>(std::clamp(b, -1.0, static_cast<double>(l.count - 1)));
    }

    std::vector<std::unique_ptr<ViewsHolder>> keep, out;
    for (auto& vh : visible_) {
        if (!vh->gameObject()) continue;  // destroyed from outside
        const int i = vh->itemIndex;
        // A rebind puts every holder in out, so each goes through the recycling hook and is bound
        // again.
        if (!rebindAll && i >= first && i <= last)
            keep.push_back(std::move(vh));
        else
            out.push_back(std::move(vh));
    }
    visible_.clear();
    size_t k = 0, o = 0;
    for (int idx = first; idx <= last; ++idx) {
        while (k < keep.size() && keep[k]->itemIndex < idx) out.push_back(std::move(keep[k++]));
        // A holder still showing its item is not bound again, and is placed only when the layout
        // changed.
        if (k < keep.size() && keep[k]->itemIndex == idx) {
            if (relayout) PlaceHolder(*keep[k], l);
            visible_.push_back(std::move(keep[k++]));
            continue;
        }
        std::unique_ptr<ViewsHolder> vh;
        // Holders leaving the view are used before parked ones: they are already active, so this
        // avoids switching objects off and on.
        if (o < out.size() && out[o]) {
            vh = std::move(out[o++]);
            // Called before itemIndex changes, so the hook can still tell which item is being
            // left.
            HolderRecycling(*vh, idx);
        } else {
            while (!bin_.empty() && !vh) {
                vh = std::move(bin_.back());
                bin_.pop_back();
                // A parked holder whose object was destroyed is discarded and the next one tried.
                if (!vh->gameObject()) vh.reset();
            }
            if (vh) {
                vh->gameObject()->SetActive(true);
            } else {
                vh = MakeHolder(idx);
                if (!vh || !vh->root.get()) {
                    LogError("RecyclerView: no views holder was made for item " + std::to_string(idx));
                    // The item is left without a holder; a later update that finds it in range
                    // tries again.
                    continue;
                }
            }
        }
        // PlaceHolder and BindHolder read the index, so it is set before both.
        vh->itemIndex = idx;
        PlaceHolder(*vh, l);
        ViewsHolder* raw = vh.get();
        // Added before binding, so the holder can be looked up by its item while it is being
        // bound. The raw pointer is needed because ownership moves here.
        visible_.push_back(std::move(vh));
        BindHolder(*raw);
    }
    for (; k < keep.size(); ++k) out.push_back(std::move(keep[k]));
    for (; o < out.size(); ++o) {
        if (!out[o]) continue;
        // Told with -1 while the views are still active; Park then switches them off or destroys
        // them.
        HolderRecycling(*out[o], -1);
        Park(std::move(out[o]));
    }
}

// Raises each event only when its value differs from the last one raised. While the list is pulled
// past an edge the clamped value stands still and the absolute one keeps changing.
void RecyclerView::RaisePositionEvents() {
    const double n = GetNormalizedPosition();
    const double a = GetAbsoluteNormalizedPosition();
    if (n != lastNormalized_) {
        // Stored before raising, so a handler that updates the list again is compared with the new
        // value.
        lastNormalized_ = n;
        scrollPositionChanged.Raise(n);
    }
    if (a != lastAbsolute_) {
        lastAbsolute_ = a;
        absoluteScrollPositionChanged.Raise(a);
    }
}

}  // namespace Engine::UI
