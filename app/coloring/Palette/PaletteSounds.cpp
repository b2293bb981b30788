/*
 * Looks the sound manager up among the live objects on each call and forwards to it; when none is
 * found, nothing plays.
 */
#include "app/coloring/Palette/PaletteSounds.hpp"

#include "app/core/Core/SoundsVibroManager.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Coloring {

void PaletteSounds::PlayClick() {
    if (auto* s = Engine::FindObjectOfType<Core::SoundsVibroManager>()) s->PlayClick();
}

void PaletteSounds::PlayVibro50() {
    if (auto* s = Engine::FindObjectOfType<Core::SoundsVibroManager>()) s->PlayVibro50();
}

}  // namespace Tintora::Coloring
