#pragma once
// Sizes its own object to its minimum or preferred size along each axis (a text to its lines,
// a layout group to its children).
#include "engine/core/Component.hpp"
#include "engine/ui/ILayoutController.hpp"

namespace Engine::UI {

class ContentSizeFitter : public Component, public ILayoutController {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine::UI
