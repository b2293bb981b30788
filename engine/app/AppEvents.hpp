#pragma once
// What the main loop hears from SDL, handed on to the modules that consume it (input, UI).
#include <SDL.h>

#include "engine/core/Event.hpp"

namespace Engine {

class AppEvents {
public:
    // Every polled SDL event, in order, at the start of the frame (before Update).
    static Event<const SDL_Event&>& sdlEvent();
    // The "back" key went down: Escape, or a device's back key; not raised while a system
    // screen takes the key (BackKey).
    static Event<>& backPressed();
    static bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
};

}  // namespace Engine
