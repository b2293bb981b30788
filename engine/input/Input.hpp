#pragma once
// Pointer input of the frame: the mouse, real touch contacts, and two contacts made up from a
// ctrl+drag of the mouse (a pinch around the press point, for machines without a touch screen).
//
// The main loop hands every SDL event to Feed; the events are taken in at the start of the next
// frame (before any Start or Update), so the state below holds still for the whole frame.
// Positions are screen pixels: drawable pixels, origin at the bottom left, y up.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"

namespace Engine {

// One contact going down, moving or coming up, in the order it happened within the frame.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    // The mouse is MouseId; each touch contact gets a fresh positive id; the two contacts of a
    // ctrl+drag pinch are CtrlPinchIdA and CtrlPinchIdB.
    int id = 0;
    Vector2 position;
};

struct Touch {
    int id = 0;
    Vector2 position;
};

class Input {
public:
    static constexpr int MouseId = 0;
    static constexpr int CtrlPinchIdA = -1;
    static constexpr int CtrlPinchIdB = -2;

    // Main loop: every polled event, in order.
    static void Feed(const SDL_Event& event);

    // Button 0 is the primary pointer: the left mouse button, or the first finger on a touch
    // screen (held until the last finger is lifted); 1 is the right button, 2 the middle one.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // came up this frame
    static bool GetMouseButton(int button);      // held at the end of this frame's events
    // Where the primary pointer is (or the mouse hovers).
    static Vector2 mousePosition();
    // Wheel steps this frame; y > 0 is away from the user.
    static Vector2 mouseScrollDelta();

    // Contacts down at the end of this frame's events, in the order they went down.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<PointerEvent>& pointerEvents();

    // Seconds of unscaled frame time since the module started, kept in double precision so that
    // press durations stay exact over a long session.
    static double time();

    // Set by the UI module: whether a screen point lies over a UI control that takes pointer
    // input. Without one, nothing is.
    static void SetPointerOverUiQuery(std::function<bool(Vector2 screenPos)> query);
    static bool IsPointerOverUi(Vector2 screenPos);

    // Spread of a ctrl+drag pinch: the two contacts stand this far either side of the press
    // point (a fraction of the shorter screen side) and twice as far apart after dragging up a
    // quarter of the screen height.
    static constexpr float CtrlPinchHalfSpan = 0.1f;
    static constexpr float CtrlPinchDoublingDrag = 0.25f;

    // Takes in the events fed since the last call (a frame hook calls it at frame start).
    static void BeginFrame();
    // Forgets every contact, event, query and the time (tests).
    static void Reset();
};

}  // namespace Engine
