#pragma once
// Fits the promo panel to a tablet and moves the promo block below a top notch, once.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Menu {

class PromoResizeManager : public Engine::Component {
    ENGINE_COMPONENT(PromoResizeManager)
public:
    Engine::Ref<Engine::UI::RectTransform> promoPanel;
    Engine::Vector2 promoPanelSizeDelta{0.0f, 682.5f};
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::RectTransform> bannersScrollRect;
    float iosCoefficient = 0.5f;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool _alreadyMoved = false;

    void Resize();
    void MoveIfNeeded();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tintora::Menu
