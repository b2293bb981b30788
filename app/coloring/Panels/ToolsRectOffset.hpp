/*
 * Shifts its own rect down by the top inset when the screen starts, using the canvas for the
 * scale.
 */
#pragma once
// Keeps the tool strip below the notch.
#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class ToolsRectOffset : public Engine::Component {
    ENGINE_COMPONENT(ToolsRectOffset)
public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    float iosCoefficient = 0.5f;
    // Set in Awake; it stays null when the transform is not a RectTransform, and Start then does
    // nothing.
    Engine::PerInstance<Engine::Ref<Engine::UI::RectTransform>> _rectTransform;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(canvas); }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tintora::Coloring
