#include "app/core/Utils/DeviceUtils.hpp"

#include "engine/core/Application.hpp"

namespace Tintora::Utils {

PhoneType DeviceUtils::GetPhoneType() { return GetPhoneType(Engine::Screen::width(), Engine::Screen::height()); }

PhoneType DeviceUtils::GetPhoneType(int width, int height) {
    if (height <= 0) return PhoneType::Phone;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return ratio > 0.58f ? PhoneType::Tablet : PhoneType::Phone;
}

bool DeviceUtils::IsTablet() { return GetPhoneType() == PhoneType::Tablet; }

}  // namespace Tintora::Utils
