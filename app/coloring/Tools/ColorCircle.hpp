#pragma once
// The wheel's touch surface and its knob.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Coloring {

class ColorCircleManager;

class ColorCircle : public Engine::Component,
                    public Engine::UI::IPointerDownHandler,
                    public Engine::UI::IPointerUpHandler,
                    public Engine::UI::IDragHandler {
    ENGINE_COMPONENT(ColorCircle)
public:
    ColorCircle() = default;

    Engine::Ref<ColorCircleManager> manager;
    // Tinted with the hue at full brightness.
    Engine::Ref<Engine::UI::Image> colorImage;
    // The knob.
    Engine::Ref<Engine::UI::RectTransform> RectTransform;

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;

    // A disc of hues around its centre, white in the middle, `size` pixels across.
    static std::shared_ptr<Engine::Texture2D> MakeWheelTexture(int size);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;
};

}  // namespace Tintora::Coloring
