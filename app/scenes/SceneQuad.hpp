#pragma once
// The flat square the colouring and preparation scenes lay under a picture and behind it.
#include "engine/core/Math.hpp"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Tintora::Scenes {

// A unit square centred on the object, in one unlit colour; the renderer is returned.
Engine::MeshRenderer* AddQuad(Engine::GameObject* go, Engine::Color color);

}  // namespace Tintora::Scenes
