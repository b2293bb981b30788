#pragma once
// Keeps its object at a width-to-height ratio: one side follows the other, or the rect fits
// inside (or covers) its parent's rect.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/ILayoutController.hpp"

namespace Engine::UI {

class RectTransform;

class RatioFitter : public Component, public ILayoutController {
    ENGINE_COMPONENT(RatioFitter)
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    RatioFitter() = default;
    ~RatioFitter() override;

    AspectMode aspectMode() const { return mode_; }
    void SetAspectMode(AspectMode m);
    float aspectRatio() const { return ratio_; }
    void SetAspectRatio(float r);

    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override { Apply(); }
    bool controlsSelf() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void SetDirty();
    void Unsubscribe();
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1.0f;
    Engine::PerInstance<Ref<RectTransform>> subscribed_;
};

}  // namespace Engine::UI
