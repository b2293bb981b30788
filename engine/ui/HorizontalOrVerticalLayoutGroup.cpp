/*
 * Measures and places children in a line, for rows and columns alike. CalcAlongAxis adds up the
 * children's sizes and stores the totals for an axis; SetChildrenAlongAxis later reads those
 * totals to divide the real size. Both take their figures from GetChildSizes, so the totals agree
 * with the placement only while its inputs stay the same between the two passes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    if (!control_[axis]) {
        const Vector2 sd = child->sizeDelta();
        // A child whose size is not controlled keeps its own size, so its minimum and preferred
        // sizes are the same.
        min = preferred = axis == 0 ? sd.x : sd.y;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True across the line: for a row that is axis 1, for a column axis 0. Across the line the
    // largest child decides; along it the sizes add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& kids = rectChildren();
    for (RectTransform* child : kids) {
        float mn, pr, fl;
        GetChildSizes(child, axis, mn, pr, fl);
        if (alongOtherAxis) {
            totalMin = std::max(mn + pad, totalMin);
            totalPreferred = std::max(pr + pad, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + spacing_;
            totalPreferred += pr + spacing_;
            totalFlexible += fl;
        }
    }
    if (!alongOtherAxis && !kids.empty()) {
        // The loop added a gap after the last child too. With no children there is none to take
        // off.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& kids = rectChildren();
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : kids) {
            float mn, pr, fl;
            GetChildSizes(child, axis, mn, pr, fl);
            // A flexible child fills the inner space, others stop at their preferred size: with
            // inner 100, minimum 20 and preferred 50, the result is 100 or 50. Raising the upper
            // limit to mn keeps it from falling below the lower one, which std::clamp requires.
            const float required = std::clamp(inner, mn, fl > 0.0f ? std::max(size, mn) : std::max(pr, mn));
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const Vector2 sd = child->sizeDelta();
                // The child keeps its size and is aligned inside the slot it would have filled.
                const float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // Nobody takes the surplus, so the whole line is shifted by the alignment instead. The
        // stored total includes padding, which is removed to get the size of the content.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise this is how far the space reaches from minimum
    // to preferred: totals of 100 and 200 in a size of 150 give 0.5.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : kids) {
        float mn, pr, fl;
        GetChildSizes(child, axis, mn, pr, fl);
        // The multiplier is nonzero only when there is a surplus. A surplus of 60 over a total
        // flexible size of 3 gives 20 per unit, so a child with flexible 2 grows by 40.
        const float childSize = Mathf::LerpUnclamped(mn, pr, minMaxLerp) + fl * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const Vector2 sd = child->sizeDelta();
            const float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children stay in step
        // with the totals.
        pos += childSize + spacing_;
    }
}

}  // namespace Engine::UI
