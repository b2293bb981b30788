#pragma once
// A by-numbers palette button was clicked: its id.
#include "engine/core/Event.hpp"

namespace Tintora::Events {

class OnPaletteButtonClick : public Engine::Event<int> {};

}  // namespace Tintora::Events
