/*
 * Sets the canvas scaler's match between width and height for the device, and derives the canvas
 * size from the same blend. The match and the aspect ratio get their real values in Start; before
 * it the size getters answer from the defaults.
 */
#include "app/common/DeviceCanvasScaler.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Core {

void DeviceCanvasScaler::Awake() {
    _canvasScaler = gameObject()->GetComponent<Engine::UI::CanvasScaler>();
    TakeReference();
}

void DeviceCanvasScaler::TakeReference() {
    if (Engine::UI::CanvasScaler* s = _canvasScaler) {
        _width = s->referenceResolution.x;
        _height = s->referenceResolution.y;
    }
}

void DeviceCanvasScaler::Start() {
    TakeReference();
    const int h = Engine::Screen::height();
    _aspectRatio = h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 1.0f;
    const bool tablet = gameConfig ? gameConfig->IsTablet() : Utils::DeviceUtils::IsTablet();
    _currentMatch = tablet ? whMatch : 0.0f;
    if (Engine::UI::CanvasScaler* s = _canvasScaler) s->matchWidthOrHeight = _currentMatch;
}

float DeviceCanvasScaler::GetCanvasWidth() const {
    // Match 0 gives the reference width and match 1 the reference height times the aspect ratio:
    // 1080 x 1920 on a 3:4 screen gives 1080 or 1440, and 0.5 gives 1260.
    return _width * (1.0f - _currentMatch) + _currentMatch * _height * _aspectRatio;
}

float DeviceCanvasScaler::GetCanvasHeight() const {
    const float aspect = _aspectRatio > 0.0f ? _aspectRatio : 1.0f;
    return _currentMatch * _height + _width * (1.0f - _currentMatch) / aspect;
}

Engine::Vector2 DeviceCanvasScaler::GetCanvasSize() const { return {GetCanvasWidth(), GetCanvasHeight()}; }

}  // namespace Tintora::Core
