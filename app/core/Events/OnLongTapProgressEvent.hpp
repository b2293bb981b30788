#pragma once
// Progress of a long tap, 0..1; 0 also means the long tap was given up.
#include "engine/core/Event.hpp"

namespace Tintora::Events {

class OnLongTapProgressEvent : public Engine::Event<float> {};

}  // namespace Tintora::Events
