/*
 * Arranges children in a row by calling the shared code with isVertical false, so widths add up
 * along axis 0 and heights are handled across it.
 */
#pragma once
// Children left to right.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace Engine::UI {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

    void CalculateLayoutInputHorizontal() override {
        // Runs first because CalcAlongAxis works on the children held by this base.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace Engine::UI
