#pragma once
// The part of the screen that no notch or rounded corner covers, in screen pixels (drawable
// pixels, origin bottom left). The whole screen unless the host sets a rectangle or insets;
// insets follow the screen's size. The change event is raised before the frame is drawn, when
// the rectangle differs from the last one reported.
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Engine::UI {

class SafeArea {
public:
    static Rect rect();
    // A fixed rectangle.
    static void Set(Rect safe);
    // Insets from each edge in pixels (the command line's --safe-area L,T,R,B).
    static void SetInsets(int left, int top, int right, int bottom);
    // Back to the whole screen.
    static void Reset();
    static Event<Rect>& changed();
    // Raises `changed` when the rectangle moved since the last call (the UI runs it each frame).
    static void Poll();
};

}  // namespace Engine::UI
