#pragma once
// The menu canvas matches the screen's width on a phone and whMatch between width and height
// on a tablet.
#include "engine/core/Component.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace Tintora::Menu {

class MenuCanvasScaler : public Engine::Component {
    ENGINE_COMPONENT(MenuCanvasScaler)
public:
    float whMatch = 1.0f;
    float currentMatch = 0.0f;
    Engine::Ref<Engine::UI::CanvasScaler> canvasScaler;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(canvasScaler); }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tintora::Menu
