#pragma once
// The label-size factor of the current zoom: 0.33 at the widest zoom down to 0.001 at the closest.
#include "engine/core/Event.hpp"

namespace Tintora::Events {

class UpdateZoomEvent : public Engine::Event<float> {};

}  // namespace Tintora::Events
