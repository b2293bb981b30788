#pragma once
// The finish screen's top strip, kept clear of the notch.
#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class FinishFrontGroup : public Engine::Component {
    ENGINE_COMPONENT(FinishFrontGroup)
public:
    Engine::Ref<Engine::UI::Canvas> canvas;

    void SetTopOffset();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    // Set up while the finish canvas is still hidden, its scale is not known yet: shown, the
    // strip takes its offset again with the canvas placed for this screen.
    void OnEnable() override { SetTopOffset(); }

private:
    Engine::Ref<Engine::UI::RectTransform> _rect;
};

}  // namespace Tintora::Coloring
