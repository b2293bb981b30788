#pragma once
// Keeps its element clear of the screen's insets when started: a bottom element rises above the
// bottom inset and the banner; a centred or top-pivoted element comes down from the notch.
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Common {

class SimpleNotchOffset : public Engine::Component {
    ENGINE_COMPONENT(SimpleNotchOffset)
public:
    Engine::Ref<Engine::UI::RectTransform> canvas;
    float offsetCoefficient = 1.0f;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool bottom = false;
    // Where the banner height comes from; none counts as no banner.
    Configs::GameConfig* gameConfig = nullptr;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(canvas); }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tintora::Common
