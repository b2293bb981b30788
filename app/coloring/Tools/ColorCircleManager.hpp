#pragma once
// The colour wheel: the angle around the disc is the hue, the distance from its centre the
// saturation, and a slider sets the value; the mixed colour shows in a swatch.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Core {
class DeviceCanvasScaler;
}

namespace Tintora::Coloring {

class ColorCircle;
class ColorSlider;

class ColorCircleManager : public Engine::Component {
    ENGINE_COMPONENT(ColorCircleManager)
public:
    Engine::Ref<Core::DeviceCanvasScaler> canvasScaler;
    Engine::Ref<ColorCircle> circle;
    Engine::Ref<Engine::UI::Image> finalColor;
    Engine::Ref<ColorSlider> saturationSlider;
    Engine::Ref<ColorSlider> valueSlider;
    Engine::Vector2 _rectCoords;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool _isPickingColor = false;
    Engine::Color32 _finalColor{255, 0, 0, 255};
    float _angle = 0.0f;
    float _saturation = 1.0f;
    float _value = 1.0f;

    Engine::Color32 FinalColor() const { return _finalColor; }

    // The colour of a wheel state: hue in degrees, saturation and value 0..1.
    static Engine::Color32 ColorOf(float angle, float saturation, float value);

    void UpdateColor();
    // A touch on the wheel at a screen point (pixels, origin bottom left).
    void PickAt(Engine::Vector2 screenPos);
    void OnPointerDown(Engine::Vector2 screenPos);
    void OnDrag(Engine::Vector2 screenPos);
    void OnPointerUp();
    void OnSaturationChange(float s);
    void OnValueChange(float v);
    void UpdateCirclePos();
    // Loads a colour (an eyedropper pick) into the wheel.
    void Init(Engine::Color color);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    void TakeCentre();
    // Half the wheel's width in canvas units.
    float Radius() const;
};

}  // namespace Tintora::Coloring
