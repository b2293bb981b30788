#pragma once
#include "engine/ui/GridParams.hpp"

namespace Tintora::Menu {

// The page grid's settings.
class MyParams : public Engine::UI::GridParams {};

}  // namespace Tintora::Menu
