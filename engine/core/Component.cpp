/*
 * Switches components on and off through World and holds the list of registered component types.
 */
#include "engine/core/Component.hpp"
#include "engine/core/ChangeEpoch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace Engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    ChangeEpoch::Bump();
    // A component without an object is applied later, when AttachComponent hands it to World.
    if (gameObject_ && !destroying_) World::Get().ApplyComponent(this);
}

std::unique_ptr<Component> Component::CloneComponent() const {
    LogError(std::string("Instantiate: ") + std::string(TypeName()) + " cannot be copied");
    return nullptr;
}

namespace {
std::vector<ComponentType>& Registry() {
    static std::vector<ComponentType> types;
    return types;
}
}  // namespace

const std::vector<ComponentType>& ComponentTypes() { return Registry(); }

// The result exists so that a static member can be initialised with this call, which registers the
// class before main uses the list.
bool detail::RegisterComponentType(ComponentType type) {
    Registry().push_back(type);
    return true;
}

}  // namespace Engine
