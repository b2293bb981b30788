#pragma once
// A slider of the colour wheel whose background runs to the current hue.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

namespace Tintora::Coloring {

class ColorCircleManager;

class ColorSlider : public Engine::Component {
    ENGINE_COMPONENT(ColorSlider)
public:
    enum class Type { Saturation, Value };

    Engine::Ref<ColorCircleManager> ColorPicker;
    Type type = Type::Saturation;
    Engine::Ref<Engine::UI::Slider> slider;
    // Whether the slider's changes reach the wheel.
    bool listen = true;
    // Its material takes the hue as "_ColorFrom".
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Image> _handleImage;
    bool _inited = false;

    Engine::UI::Slider* Slider() const { return slider.get(); }
    void SetColor(Engine::Color color);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t sub_ = 0;
};

}  // namespace Tintora::Coloring
