/*
 * Runs the shared layout code with its second argument set to true for both axes, 0 being
 * horizontal and 1 vertical.
 */
#pragma once
// Children top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace Engine::UI {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

    void CalculateLayoutInputHorizontal() override {
        // The base step runs only in the horizontal pass here, ahead of the measuring.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine::UI
