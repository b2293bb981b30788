#pragma once
// The colour wheel's add button: the mixed colour becomes a plain palette entry.
#include <functional>

#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "engine/core/Component.hpp"

namespace Tintora::Coloring {

class ColorCircleManager;
class ColorSelector;

class ColorSelectorManager : public Engine::Component {
    ENGINE_COMPONENT(ColorSelectorManager)
public:
    Engine::Ref<ColorCircleManager> circleManager;
    Engine::Ref<ColorSelector> colorSelector;
    std::function<void(GradientColor)> onPaletteColorClick;

    void Init(std::function<void(GradientColor)> onClick) { onPaletteColorClick = std::move(onClick); }
    void OnAddColorButtonClick();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;
};

}  // namespace Tintora::Coloring
