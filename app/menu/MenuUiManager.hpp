#pragma once
// Marks the menu's UI root.
#include "engine/core/Component.hpp"

namespace Tintora::Menu {

class MenuUiManager : public Engine::Component {
    ENGINE_COMPONENT(MenuUiManager)
};

}  // namespace Tintora::Menu
