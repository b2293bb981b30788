#include "engine/services/DeviceFacts.hpp"

#include <sys/utsname.h>

#include "engine/core/Application.hpp"

namespace Engine {

std::string DeviceFacts::SystemVersion() {
    utsname u{};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

int DeviceFacts::screenWidth() { return Screen::width(); }

int DeviceFacts::screenHeight() { return Screen::height(); }

float DeviceFacts::dpi() { return Screen::dpi(); }

Rect DeviceFacts::SafeArea() {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool DeviceFacts::isTabletOverride() { return Screen::tabletOverride(); }

}  // namespace Engine
