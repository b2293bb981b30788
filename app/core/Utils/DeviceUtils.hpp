#pragma once
#include "app/core/Utils/PhoneType.hpp"

namespace Tintora::Utils {

class DeviceUtils {
public:
    // From the current screen size.
    static PhoneType GetPhoneType();
    // Every width / height ratio above 0.58 is a tablet; 0.58 itself is a phone.
    static PhoneType GetPhoneType(int width, int height);
    static bool IsTablet();
    static bool IsIpad() { return false; }
    static int GetIosVersion() { return 0; }
    static bool IsVibroDevice() { return true; }
};

}  // namespace Tintora::Utils
