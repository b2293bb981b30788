#pragma once
// Raises the upper edge of its element by the bottom inset when started, so a bar that fills the
// bottom inset grows by it.
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

class BottomSafeArea : public Engine::Component {
    ENGINE_COMPONENT(BottomSafeArea)
public:
    Engine::Ref<Engine::UI::RectTransform> _rect;
    Engine::Ref<Engine::UI::RectTransform> canvas;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(canvas); }

protected:
    void Awake() override;
    void Start() override;
};
