#pragma once
// The views of one list item: the root made from the item template and the references to the
// parts of the cell that binding writes to, collected once when the holder is made. A holder
// is recycled from item to item while the list scrolls; itemIndex says which it shows now.
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

class ViewsHolder {
public:
    ViewsHolder() = default;
    ViewsHolder(const ViewsHolder&) = delete;
    ViewsHolder& operator=(const ViewsHolder&) = delete;
    virtual ~ViewsHolder() = default;

    Ref<RectTransform> root;
    int itemIndex = -1;

    // Copies the template under `parent`, activates the copy and collects its views.
    void Init(const GameObject* itemTemplate, Transform* parent, int index, bool activateRoot = true,
              bool collectViews = true);
    // Finds the references to the cell's parts below the root.
    virtual void CollectViews() {}

    GameObject* gameObject() const;
    // A component on the object at `path` below the root ("Mask/Preview"); empty path: the
    // root's. Null when either is missing.
    template <class T>
    T* Find(std::string_view path) const {
        RectTransform* r = root.get();
        if (!r) return nullptr;
        Transform* t = path.empty() ? r : r->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};

}  // namespace Engine::UI
