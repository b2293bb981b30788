/*
 * Sorts screens into phone or tablet by width divided by height, unless the override decides
 * first.
 */
#include "app/core/Utils/DeviceUtils.hpp"

#include "engine/core/Application.hpp"

namespace Tintora::Utils {

PhoneType DeviceUtils::GetPhoneType() {
    // --tablet tries the tablet layouts in a phone-shaped window.
    if (Engine::Screen::tabletOverride()) return PhoneType::Tablet;
    return GetPhoneType(Engine::Screen::width(), Engine::Screen::height());
}

PhoneType DeviceUtils::GetPhoneType(int width, int height) {
    // Avoids dividing by zero.
    if (height <= 0) return PhoneType::Phone;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // 1080 x 1920 gives 0.5625, a phone; 1536 x 2048 gives 0.75, a tablet.
    return ratio > 0.58f ? PhoneType::Tablet : PhoneType::Phone;
}

bool DeviceUtils::IsTablet() { return GetPhoneType() == PhoneType::Tablet; }

}  // namespace Tintora::Utils
