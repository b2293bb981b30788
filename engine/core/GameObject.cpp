/*
 * Attaches components, answers questions that depend on an object's ancestors, and forwards
 * creation, activation, copying and destruction to World. Changes made here bump ChangeEpoch, so
 * that the UI is not taken as unchanged.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/ChangeEpoch.hpp"

#include "engine/core/World.hpp"

namespace Engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }
GameObject::~GameObject() = default;

void RegisterNewGameObject(GameObject* go, Transform* parent) { World::Get().RegisterNew(go, parent); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith<Transform>(std::move(name), parent);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    ChangeEpoch::Bump();
    Component* p = c.get();
    p->gameObject_ = this;
    components_.push_back(std::move(c));
    // The transform is left out because CreateWith sets transform_ only after this returns, and
    // the walks up the hierarchy start from that pointer.
    if (!dynamic_cast<Transform*>(p)) World::Get().ApplyComponent(p);
    return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // The component was passed by value, so a refused one is destroyed on return.
    if (!component || dynamic_cast<Transform*>(component.get())) return nullptr;
    return AttachComponent(std::move(component));
}

Scene* GameObject::scene() const {
    // Only the root's scene_ is read, so moving a root takes its whole tree along.
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    ChangeEpoch::Bump();
    if (activeSelf_ == value) return;
    // Children keep their own flag: one that is on goes inactive with its parent and returns with
    // it.
    activeSelf_ = value;
    World::Get().RefreshActivation(this);
}

void Destroy(Object* obj, float delaySeconds) { World::Get().Destroy(obj, delaySeconds); }
void DestroyImmediate(Object* obj) { World::Get().DestroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* go) {
    if (go) World::Get().MarkSurvivor(go);
}
std::vector<GameObject*> AllRootObjects() { return World::Get().AllRoots(); }

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return World::Get().Instantiate(original, parent, worldPositionStays);
}

}  // namespace Engine
