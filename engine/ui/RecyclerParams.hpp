#pragma once
// Settings of a recycling list: where it scrolls, what an item is made from and how items are
// spaced. Read live, so a change shows at the next layout (the list checks every frame).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

class RecyclerParams {
public:
    enum class Orientation { Vertical, Horizontal };

    RecyclerParams() = default;
    RecyclerParams(const RecyclerParams&) = default;
    RecyclerParams& operator=(const RecyclerParams&) = default;
    virtual ~RecyclerParams() = default;

    Orientation orientation = Orientation::Vertical;
    // Null: the list's own rect. Usually carries a RectMask2D.
    Ref<RectTransform> viewport;
    // Null: made under the viewport. The list sizes and anchors it itself.
    Ref<RectTransform> content;
    // Copied for every views holder; kept inactive by the list when it lies under the content.
    Ref<GameObject> itemTemplate;
    // Along the scroll axis; 0 or less: as long as the viewport (one page per item).
    float defaultItemSize = 100.0f;
    float spacing = 0.0f;
    RectOffset contentPadding;
    // Holders kept inactive for reuse beyond the visible ones; more are destroyed.
    int recycleBinCapacity = 4;

    bool vertical() const { return orientation == Orientation::Vertical; }
    // Call from the owning component's VisitReferences.
    virtual void VisitReferences(ReferenceVisitor& visit);
};

}  // namespace Engine::UI
