/*
 * Ties a rect's upper offset to the banner offset held in the game config, starting from the
 * offset the rect was laid out with.
 */
#pragma once
// Keeps the palette strip above the banner.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Coloring {

class PaletteScrollOffset : public Engine::Component {
    ENGINE_COMPONENT(PaletteScrollOffset)
public:
    // Applied to the banner offset alone, not to the bottom inset.
    static constexpr float kTabletFactor = 1.3f;

    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::PerInstance<Engine::Ref<Engine::UI::RectTransform>> _rectTransform;
    Engine::Vector2 _offsetMax;
    Configs::GameConfig* gameConfig = nullptr;

    // Takes the whole banner offset, not a change to it, so calling it twice with one value gives
    // the same result.
    void ApplyOffset(float bannerOffset);

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(canvas); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tintora::Coloring
