#pragma once
// What the app may ask about the device it runs on.
#include <string>

#include "engine/core/Math.hpp"

namespace Engine {

class DeviceFacts {
public:
    // The kernel's name, release and machine, as "Linux 6.1.0-18-amd64 x86_64".
    static std::string SystemVersion();
    // Drawable pixels and dots per inch of the window.
    static int screenWidth();
    static int screenHeight();
    static float dpi();
    // The part of the screen free of notches and bars, in screen pixels (origin bottom left).
    // The whole window unless --safe-area gives a notched phone's insets.
    static Rect SafeArea();
    // Set by --tablet: lay out as on a tablet whatever the window's shape.
    static bool isTabletOverride();
};

}  // namespace Engine
