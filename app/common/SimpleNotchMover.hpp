#pragma once
// Lowers its element below a top notch, once: when started and, if it was not moved yet, when
// the safe area first changes.
#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Menu {

class SimpleNotchMover : public Engine::Component {
    ENGINE_COMPONENT(SimpleNotchMover)
public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    float iosCoefficient = 1.0f;
    Engine::PerInstance<Engine::Ref<Engine::UI::RectTransform>> rectTransform;
    bool _alreadyMoved = false;

    void MoveIfNeeded();

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(canvas); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace Tintora::Menu
