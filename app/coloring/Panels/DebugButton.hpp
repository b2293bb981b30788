#pragma once
// The tab of the colouring screen's debug panel: a click slides the tab out by the panel's
// width, the next one back to the edge.
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class DebugButton : public Engine::Component {
    ENGINE_COMPONENT(DebugButton)
public:
    static constexpr float SlideSeconds = 0.5f;

    Engine::Ref<Engine::UI::RectTransform> debugPanel;

    void OnClick();
    bool expanded() const { return _expanded; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _transform;
    bool _expanded = false;
};

}  // namespace Tintora::Coloring
