/*
 * Finds the canvas scaler in Awake and sets its match once in Start: 0 on a phone, whMatch on a
 * tablet. Without a config or a scaler nothing is changed.
 */
#include "app/menu/MenuCanvasScaler.hpp"

#include "app/core/Utils/DeviceUtils.hpp"
#include "app/menu/MenuApp.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Menu {

void MenuCanvasScaler::Awake() {
    canvasScaler = Engine::Ref<Engine::UI::CanvasScaler>(GetComponent<Engine::UI::CanvasScaler>());
}

void MenuCanvasScaler::Start() {
    if (!MenuApp::Config() || !canvasScaler) return;
    currentMatch = Utils::DeviceUtils::GetPhoneType() == Utils::PhoneType::Tablet ? whMatch : 0.0f;
    canvasScaler->matchWidthOrHeight = currentMatch;
}

}  // namespace Tintora::Menu
