/*
 * Each event is a function-local static, built on first use and shared by every caller.
 */
#include "engine/app/AppEvents.hpp"

namespace Engine {

Event<const SDL_Event&>& AppEvents::sdlEvent() {
    static Event<const SDL_Event&> e;
    return e;
}

Event<>& AppEvents::backPressed() {
    static Event<> e;
    return e;
}

}  // namespace Engine
