#pragma once
// Children in a row or a column with spacing between them. Controlling a child's size along an
// axis gives it its min-to-preferred size as the space allows, plus a share of the surplus by
// its flexible size; force-expand makes every child at least 1 flexible.
#include "engine/ui/LayoutGroup.hpp"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT_BASE(HorizontalOrVerticalLayoutGroup)
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { Change(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildForceExpandWidth(bool v) { Change(forceExpand_[0], v); }
    void SetChildForceExpandHeight(bool v) { Change(forceExpand_[1], v); }
    void SetChildControlWidth(bool v) { Change(control_[0], v); }
    void SetChildControlHeight(bool v) { Change(control_[1], v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

}  // namespace Engine::UI
