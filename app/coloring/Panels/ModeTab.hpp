#pragma once
// The colouring-mode tab: its button and image, and the size it had when created, which a
// layout that changes it can go back to.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class ModeTab : public Engine::Component {
    ENGINE_COMPONENT(ModeTab)
public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::UI::RectTransform> rectTransform;

    Engine::Vector2 initSizeDelta() const { return _initSizeDelta; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    Engine::Vector2 _initSizeDelta;
};

}  // namespace Tintora::Coloring
