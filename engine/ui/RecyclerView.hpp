#pragma once
// The engine of the recycling list and grid views: a ScrollRect scrolls a content rect as long
// as all items together, but only the items that intersect the viewport have views holders.
// A holder that leaves the viewport is handed to an item that enters it, or parked inactive
// (a few are kept, the rest destroyed), so a list of any length costs a screenful of objects.
//
// Items sit at fixed positions: padding, then items of one size with spacing between them.
// Normalised positions follow ScrollRect: vertical lists are 1 at the top (start) and 0 at the
// bottom; horizontal ones 0 at the left (start) and 1 at the right.
//
// ListAdapter and GridAdapter are the typed faces of it; derive from one of those.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RecyclerParams.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/ViewsHolder.hpp"

namespace Engine::UI {

class RecyclerView : public Component {
    ENGINE_COMPONENT_BASE(RecyclerView)
public:
    ~RecyclerView() override;

    virtual RecyclerParams& BaseParameters() = 0;
    const RecyclerParams& BaseParameters() const { return const_cast<RecyclerView*>(this)->BaseParameters(); }

    // Finds or makes the viewport, content and ScrollRect. Runs by itself at Start or at the
    // first call that needs it; the list can be filled before its object has started.
    void Init();
    bool IsInitialized() const { return initialized_; }
    ScrollRect* scrollRect() const { return scrollRect_.get(); }
    RectTransform* viewport() const { return viewport_.get(); }
    RectTransform* content() const { return content_.get(); }

    // --- items ---
    virtual int GetItemsCount() const { return count_; }
    // Every visible holder is bound again. contentPanEndEdgeStationary: the content's end edge
    // stays where it is on screen (else its start does); keepVelocity: a fling goes on.
    virtual void ResetItems(int count, bool contentPanEndEdgeStationary = false, bool keepVelocity = false);
    // Holders of items from `index` on keep their views and shift their index.
    virtual void InsertItems(int index, int count, bool contentPanEndEdgeStationary = false, bool keepVelocity = false);
    // Binds every visible holder again for the same count.
    void Refresh(bool contentPanEndEdgeStationary = false, bool keepVelocity = false);

    // --- position ---
    // Clamped to 0..1; see the class comment for which end is which.
    double GetNormalizedPosition() const;
    void SetNormalizedPosition(double normalized);
    // Not clamped: past the start of a vertical list it grows above 1 (below 0 for a horizontal
    // one), past the end the other way, by the distance pulled over the content size.
    double GetAbsoluteNormalizedPosition() const;
    // The whole content along the scroll axis, padding included.
    double GetContentSize() const;
    double GetViewportSize() const;
    // Distance scrolled from the start; negative while pulled past the start.
    double GetScrollOffset() const;
    // Along the scroll axis, towards the end positive (reference units a second).
    float GetVelocity() const;
    void SetVelocity(float velocity);

    // Puts the item's point at normalizedPositionOfItemPivotToUse (0 its start, 1 its end) at
    // normalizedOffsetFromViewportStart of the viewport (0 its start, 1 its end), within the
    // content's bounds. (0.5, 0.5) centres the item.
    virtual void ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart = 0.0f,
                          float normalizedPositionOfItemPivotToUse = 0.0f);
    // The same over `duration` seconds (the tween module drives it). onDone runs when it arrives;
    // a drag, another scroll-to or disabling the list stops it without onDone. False when there
    // is nothing to scroll to.
    virtual bool SmoothScrollTo(int itemIndex, float duration, float normalizedOffsetFromViewportStart = 0.0f,
                                float normalizedPositionOfItemPivotToUse = 0.0f, std::function<void()> onDone = {});
    bool IsSmoothScrolling() const;
    void CancelSmoothScroll();

    // Raised when the position changed: the normalised and the absolute one.
    Event<double> scrollPositionChanged;
    Event<double> absoluteScrollPositionChanged;

    // --- holders ---
    int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
    // Visible holders and those parked for reuse (tests, benchmarks).
    int HoldersCount() const { return static_cast<int>(visible_.size() + bin_.size()); }

    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    // A copy keeps the settings only (the state below is per instance); it makes its own holders.
    RecyclerView() = default;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // --- for the typed adapters; indices here are the engine's items (rows of a grid) ---
    virtual std::unique_ptr<ViewsHolder> MakeHolder(int index) = 0;
    virtual void BindHolder(ViewsHolder& vh) = 0;
    virtual void HolderRecycling(ViewsHolder& vh, int newIndex) { (void)vh, (void)newIndex; }
    virtual void HolderDestroying(ViewsHolder& vh, bool isActive) { (void)vh, (void)isActive; }
    // Item length along the scroll axis.
    virtual float ItemSize() const;
    // Length of a holder across the scroll axis (viewport minus padding).
    float CrossSize() const;

    ViewsHolder* HolderAt(int visiblePosition) const;
    ViewsHolder* HolderOf(int index) const;
    void SetCount(int count, bool endStationary, bool keepVelocity, bool rebindAll);
    void InsertCount(int index, int count, bool endStationary, bool keepVelocity, bool rebindAll);
    void ScrollToIndex(int index, float offset, float pivot);
    bool SmoothScrollToIndex(int index, float duration, float offset, float pivot, std::function<void()> onDone);
    // Destroys every holder (a grid whose rows changed width); the next update makes new ones.
    void DropHolders();
    int EngineCount() const { return count_; }

private:
    struct Layout {
        float viewport = 0, cross = 0, item = 0, spacing = 0, padStart = 0, padEnd = 0, padA = 0, padB = 0;
        int count = 0;
        bool operator==(const Layout&) const = default;
    };
    Layout CurrentLayout() const;
    double ContentSizeFor(const Layout& l) const;
    double MaxScroll(const Layout& l) const;
    double TargetScroll(int index, float offset, float pivot) const;
    void SetScroll(double scroll);
    void UpdateVisible(bool rebindAll = false);
    void UpdateOnce(bool rebindAll);
    void PlaceContent(const Layout& l);
    void PlaceHolder(ViewsHolder& vh, const Layout& l) const;
    void Park(std::unique_ptr<ViewsHolder> vh);
    void DestroyHolder(std::unique_ptr<ViewsHolder> vh, bool isActive);
    void RaisePositionEvents();

    Engine::PerInstance<bool> initialized_{false};
    Engine::PerInstance<Ref<RectTransform>> viewport_;
    Engine::PerInstance<Ref<RectTransform>> content_;
    Engine::PerInstance<Ref<ScrollRect>> scrollRect_;
    Engine::PerInstance<int> count_{0};
    Engine::PerInstance<std::vector<std::unique_ptr<ViewsHolder>>> visible_;  // ascending itemIndex
    Engine::PerInstance<std::vector<std::unique_ptr<ViewsHolder>>> bin_;
    Engine::PerInstance<Layout> placed_;
    Engine::PerInstance<bool> havePlaced_{false};
    Engine::PerInstance<float> lastContentPos_{0.0f};
    Engine::PerInstance<bool> updating_{false};
    Engine::PerInstance<bool> again_{false};
    Engine::PerInstance<bool> againRebind_{false};
    Engine::PerInstance<double> lastNormalized_{-1e300}, lastAbsolute_{-1e300};
    Engine::PerInstance<Tween> smooth_;
};

}  // namespace Engine::UI
