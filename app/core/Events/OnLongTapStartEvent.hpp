#pragma once
// Where a long tap's progress starts (screen pixels) and the zoom scale then (1 at the widest zoom).
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Events {

class OnLongTapStartEvent : public Engine::Event<Engine::Vector2, float> {};

}  // namespace Tintora::Events
