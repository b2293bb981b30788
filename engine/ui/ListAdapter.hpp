#pragma once
// A recycling list of items of one kind: TParams (a RecyclerParams) describes it, TViewsHolder
// (a ViewsHolder) holds one item's views. A derived adapter binds an item in
// UpdateViewsHolder and may make holders its own way (binding buttons) in CreateViewsHolder.
//
//   class PageAdapter : public ListAdapter<PageParams, PageVH> {
//       ENGINE_COMPONENT(PageAdapter)
//   protected:
//       void UpdateViewsHolder(PageVH& vh) override { vh.title->SetText(titles[vh.itemIndex]); }
//   };
#include <memory>
#include <type_traits>

#include "engine/ui/RecyclerView.hpp"

namespace Engine::UI {

template <class TParams, class TViewsHolder>
class ListAdapter : public RecyclerView {
    ENGINE_COMPONENT_BASE(ListAdapter)
    static_assert(std::is_base_of_v<RecyclerParams, TParams>);
    static_assert(std::is_base_of_v<ViewsHolder, TViewsHolder>);

public:
    TParams parameters;
    RecyclerParams& BaseParameters() override { return parameters; }
    using RecyclerView::BaseParameters;

    // The holder at a position among the visible ones (0: the first one in view), or null.
    TViewsHolder* GetItemViewsHolder(int visiblePosition) const {
        return static_cast<TViewsHolder*>(HolderAt(visiblePosition));
    }
    // The holder showing the item, or null when it is not in view.
    TViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const {
        return static_cast<TViewsHolder*>(HolderOf(itemIndex));
    }

protected:
    ListAdapter() = default;
    ListAdapter(const ListAdapter&) = default;

    // A new holder from the item template, under the content.
    virtual std::unique_ptr<TViewsHolder> CreateViewsHolder(int itemIndex) {
        auto vh = std::make_unique<TViewsHolder>();
        vh->Init(parameters.itemTemplate.get(), content(), itemIndex);
        return vh;
    }
    // Shows the item vh.itemIndex.
    virtual void UpdateViewsHolder(TViewsHolder& vh) = 0;
    // Before the holder moves to another item (newItemIndex) or is parked (newItemIndex -1);
    // vh.itemIndex is still the item it showed, which after a count change may lie past the
    // new count.
    virtual void OnBeforeRecycleOrDisableViewsHolder(TViewsHolder& vh, int newItemIndex) {
        (void)vh, (void)newItemIndex;
    }
    // Before the holder's objects are destroyed (the list is destroyed or has too many parked).
    virtual void OnBeforeDestroyViewsHolder(TViewsHolder& vh, bool isActive) { (void)vh, (void)isActive; }

private:
    std::unique_ptr<ViewsHolder> MakeHolder(int index) final { return CreateViewsHolder(index); }
    void BindHolder(ViewsHolder& vh) final { UpdateViewsHolder(static_cast<TViewsHolder&>(vh)); }
    void HolderRecycling(ViewsHolder& vh, int newIndex) final {
        OnBeforeRecycleOrDisableViewsHolder(static_cast<TViewsHolder&>(vh), newIndex);
    }
    void HolderDestroying(ViewsHolder& vh, bool isActive) final {
        OnBeforeDestroyViewsHolder(static_cast<TViewsHolder&>(vh), isActive);
    }
};

}  // namespace Engine::UI
