/*
 * Destroys the grid variant this device does not use, if it is assigned.
 */
#include "app/common/GridSwitch.hpp"

#include "app/core/Configs/GameConfig.hpp"

void GridSwitch::Awake() {
    const bool tablet = gameConfig && gameConfig->IsTablet();
    if (Engine::GameObject* unused = tablet ? phone.get() : pad.get()) Engine::Destroy(unused);
}
