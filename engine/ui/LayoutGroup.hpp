#pragma once
// Base of the layout groups: lays out the active children that do not ignore layout, inside
// the padding, and reports its own sizes to whatever lays it out.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/ILayoutController.hpp"
#include "engine/ui/ILayoutElement.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace Engine::UI {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
    ENGINE_COMPONENT_BASE(LayoutGroup)
public:
    ~LayoutGroup() override;

    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) { Change(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { Change(childAlignment_, a); }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }

    RectTransform* rectTransform() const;
    void SetDirty();

    // Queues the groups whose set of laid-out children changed since their last layout.
    static void MarkGroupsWithChangedChildren();

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    void Change(T& field, T v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return total_[axis][0]; }
    float GetTotalPreferredSize(int axis) const { return total_[axis][1]; }
    float GetTotalFlexibleSize(int axis) const { return total_[axis][2]; }
    float GetAlignmentOnAxis(int axis) const;
    // Offset from the start edge (left, top) at which content of that size sits.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left corner and places it `pos` from the start edge.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;

private:
    uint64_t ChildrenSignature() const;
    void Unsubscribe();
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Engine::PerInstance<std::vector<RectTransform*>> rectChildren_;
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    Engine::PerInstance<uint64_t> laidOutSignature_{0};
    Engine::PerInstance<Ref<RectTransform>> subscribed_;
    Engine::PerInstance<bool> registered_{false};
};

}  // namespace Engine::UI
