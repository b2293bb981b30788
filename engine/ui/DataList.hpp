#pragma once
// An adapter's items, kept in step with the list view: every change tells the view the new
// count. Attach it to its adapter once (in the adapter's Awake or Start); a copied adapter's
// list is detached until then.
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/RecyclerView.hpp"

namespace Engine::UI {

template <class T>
class DataList {
public:
    DataList() = default;
    DataList(const DataList& other) : items_(other.items_) {}
    DataList& operator=(const DataList& other) {
        items_ = other.items_;
        return *this;
    }

    void Attach(RecyclerView* view) { view_ = view; }

    int Count() const { return static_cast<int>(items_.size()); }
    const T& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    T& operator[](int index) { return items_[static_cast<size_t>(index)]; }
    const std::vector<T>& List() const { return items_; }

    void InsertItems(int index, std::vector<T> items, bool contentPanEndEdgeStationary = false,
                     bool keepVelocity = false) {
        if (items.empty()) return;
        index = index < 0 ? 0 : (index > Count() ? Count() : index);
        const int n = static_cast<int>(items.size());
        items_.insert(items_.begin() + index, std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
        if (RecyclerView* v = view_.get()) v->InsertItems(index, n, contentPanEndEdgeStationary, keepVelocity);
    }
    void InsertItemsAtStart(std::vector<T> items, bool contentPanEndEdgeStationary = false, bool keepVelocity = false) {
        InsertItems(0, std::move(items), contentPanEndEdgeStationary, keepVelocity);
    }
    void InsertItemsAtEnd(std::vector<T> items, bool contentPanEndEdgeStationary = false, bool keepVelocity = false) {
        InsertItems(Count(), std::move(items), contentPanEndEdgeStationary, keepVelocity);
    }
    void ResetItems(std::vector<T> items, bool contentPanEndEdgeStationary = false, bool keepVelocity = false) {
        items_ = std::move(items);
        NotifyListChangedExternally(contentPanEndEdgeStationary, keepVelocity);
    }
    // After the items were changed in place.
    void NotifyListChangedExternally(bool contentPanEndEdgeStationary = false, bool keepVelocity = false) {
        if (RecyclerView* v = view_.get()) v->ResetItems(Count(), contentPanEndEdgeStationary, keepVelocity);
    }

private:
    std::vector<T> items_;
    Ref<RecyclerView> view_;
};

}  // namespace Engine::UI
