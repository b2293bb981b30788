#pragma once
// On a tablet-shaped screen raises its element by a fixed offset when started; still lowers it
// below the notch on the first safe-area change, as its base does.
#include "app/common/SimpleNotchMover.hpp"

namespace Tintora::Menu {

class TabletWideMover : public SimpleNotchMover {
    ENGINE_COMPONENT(TabletWideMover)
public:
    float notchOffset = 100.0f;

protected:
    void Start() override;
};

}  // namespace Tintora::Menu
