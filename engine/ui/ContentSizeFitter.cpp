/*
 * Resizes its own rect through Fit, one axis per call; mode changes, enabling and disabling only
 * mark the layout for rebuild.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    // Setting the same mode again requests no rebuild.
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void ContentSizeFitter::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform())); }

void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // An unconstrained axis keeps the size it has; the other axis can still be fitted.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                      : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine::UI
