/*
 * Answers from the kernel, Screen and UI::SafeArea at the time of the call and keeps no copy, so a
 * later call can give a different result.
 */
#include "engine/services/DeviceFacts.hpp"

#include <sys/utsname.h>

#include "engine/core/Application.hpp"
#include "engine/ui/SafeArea.hpp"

namespace Engine {

std::string DeviceFacts::SystemVersion() {
    utsname u{};
    // Without the kernel's details the bare system name is returned.
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

int DeviceFacts::screenWidth() { return Screen::width(); }

int DeviceFacts::screenHeight() { return Screen::height(); }

float DeviceFacts::dpi() { return Screen::dpi(); }

Rect DeviceFacts::SafeArea() { return UI::SafeArea::rect(); }

bool DeviceFacts::isTabletOverride() { return Screen::tabletOverride(); }

}  // namespace Engine
