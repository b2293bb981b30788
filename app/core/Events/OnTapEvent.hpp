#pragma once
// A tap on the picture: its world point and the hit-test distance around it.
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Tintora::Events {

class OnTapEvent : public Engine::Event<Engine::Vector2, float> {};

}  // namespace Tintora::Events
