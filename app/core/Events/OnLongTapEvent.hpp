#pragma once
// A completed long tap, or the finger while the eyedropper is dragged: screen pixels.
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Events {

class OnLongTapEvent : public Engine::Event<Engine::Vector2> {};

}  // namespace Tintora::Events
