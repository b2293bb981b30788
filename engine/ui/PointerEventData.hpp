#pragma once
// What the event system knows about the pointer while it is pressed, moved or released. The
// same object is handed to every handler of one gesture, so a handler may change it (a drag
// handler that passes the drag to its parent rewrites pointerDrag).
#include "engine/core/Math.hpp"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
    Vector2 position;                       // screen pixels, origin bottom left
    Vector2 delta;                          // since the previous event of this pointer
    Vector2 pressPosition;                  // where the press began
    Vector2 scrollDelta;                    // wheel steps (scroll events only)
    GameObject* pointerEnter = nullptr;     // the object under the pointer that took the enter event
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* rawPointerPress = nullptr;  // the object first hit by the press
    GameObject* pointerDrag = nullptr;      // the object the drag goes to
    bool dragging = false;
    int button = 0;  // 0 primary, 1 right, 2 middle
    int clickCount = 0;
    double clickTime = 0.0;  // Input::time() of the last click
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    int pointerId = 0;
};

}  // namespace Engine::UI
