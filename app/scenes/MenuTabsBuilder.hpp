#pragma once
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"

namespace Tintora::Scenes {

// The tabs bar between the menu's header and its pages, linked to the page list and handed to
// the menu's MenuManager. `menuRoot` is the menu scene's root as BuildMenuScene made it.
void BuildMenuTabs(Engine::GameObject* menuRoot);

// A rounded rectangle of one colour, drawn sliced: a tab swaps between two of them.
std::shared_ptr<Engine::Sprite> TabPillSprite(float radius, Engine::Color color);

}  // namespace Tintora::Scenes
