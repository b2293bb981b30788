/*
 * Builds the object behind a list item and sees to it that its root is a RectTransform: a missing
 * or unsuitable template is logged and replaced with an empty item.
 */
#include "engine/ui/ViewsHolder.hpp"

#include "engine/core/Log.hpp"

namespace Engine::UI {

void ViewsHolder::Init(const GameObject* itemTemplate, Transform* parent, int index, bool activateRoot,
                       bool collectViews) {
    itemIndex = index;
    GameObject* copy = nullptr;
    if (itemTemplate) {
        copy = Instantiate(itemTemplate, parent, false);
    } else {
        LogError("ViewsHolder: no item template; an empty item is used");
        copy = GameObject::CreateWith<RectTransform>("Item", parent);
    }
    // The cast gives null for a missing copy and for a plain Transform alike, so one check covers
    // both.
    root = dynamic_cast<RectTransform*>(copy ? copy->transform() : nullptr);
    if (!root.get()) {
        LogError("ViewsHolder: the item template has no RectTransform");
        if (copy) Destroy(copy);
        copy = GameObject::CreateWith<RectTransform>("Item", parent);
        root = static_cast<RectTransform*>(copy->transform());
    }
    if (activateRoot && !copy->activeSelf()) copy->SetActive(true);
    // Comes last because Find searches from `root`.
    if (collectViews) CollectViews();
}

GameObject* ViewsHolder::gameObject() const {
    RectTransform* r = root.get();
    return r ? r->gameObject() : nullptr;
}

}  // namespace Engine::UI
