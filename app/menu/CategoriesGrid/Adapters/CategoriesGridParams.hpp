#pragma once
#include "engine/ui/RecyclerParams.hpp"

namespace Tintora::Menu {

// The page list's settings: the page template and the list's spacing.
class CategoriesGridParams : public Engine::UI::RecyclerParams {};

}  // namespace Tintora::Menu
