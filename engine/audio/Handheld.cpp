/*
 * Writes one log line per vibration request and drives no hardware.
 */
#include "engine/audio/Handheld.hpp"

#include "engine/core/Log.hpp"

namespace Engine {

void Handheld::Vibrate() { Log("Handheld: vibrate (no vibration on this device)"); }

}  // namespace Engine
