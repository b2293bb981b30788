/*
 * Ties a tree of transforms to the components on each object and offers typed lookups over both.
 * Create and CreateWith attach the transform before the object is registered, so code that
 * receives the object can rely on transform(). Lookups test components by dynamic_cast, pass over
 * those being destroyed, and follow the transforms to children or parents. Component's own lookups
 * are defined here too, since they need the complete GameObject.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace Engine {

class Scene;

// Owns its components, the transform among them. The constructor is private, so other code makes
// objects through Create, CreateWith or Instantiate.
class GameObject : public Object {
public:
    // A new object joins the scene being built, else the active scene, unless it gets a parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a transform of a derived kind (the UI's rect transform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return layer_; }
    // Applies to this object alone; children keep their own layer.
    void SetLayer(int layer) { layer_ = layer; }

    bool isDestroying() const { return destroying_; }

    // The component is handed to World before the pointer comes back, so anything it needs by then
    // has to go in through the constructor arguments.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a component made elsewhere, as ComponentType::make makes one by name. Null (and
    // nothing added) for null or a transform, which an object has exactly one of.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Includes components that are being destroyed, which the typed lookups skip.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> c);

    // Points into components_, which owns the transform; null only until CreateWith has attached
    // it.
    Transform* transform_ = nullptr;
    // Kept in the order attached. GetComponent returns the first match in that order, and
    // Instantiate on a component finds its counterpart by position.
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // for roots; children follow their root
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool inTeardown_ = false;
    int layer_ = 0;
};

// Deferred destruction (end of frame, children included) and at once.
void Destroy(Object* obj, float delaySeconds = 0.0f);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

// Deep copy of a template tree: every component copied by its own copy rule, references inside
// the tree remapped to the copy. The copy is named template name + "(Clone)". With
// worldPositionStays the copy keeps the template's world placement under the new parent,
// otherwise its local values.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// Copies the whole object the component sits on and returns the component at the same place in the
// copy.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

void RegisterNewGameObject(GameObject* go, Transform* parent);

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    // The static_cast below checks nothing at run time, so a wrong type has to be stopped here.
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* go = new GameObject(std::move(name));
    // Must come before RegisterNewGameObject: scene() follows transform_ without a null check.
    go->transform_ = static_cast<Transform*>(go->AttachComponent(std::make_unique<TTransform>()));
    RegisterNewGameObject(go, parent);
    return go;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // AttachComponent returns the very pointer it was given, so the cast back to T is exact.
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    // The cast also matches derived classes: asking for Transform finds a transform of a derived
    // kind.
    for (auto& c : components_)
        if (!c->destroying_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroying_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Repeated at every level of the recursion, so a switched-off child is skipped with all that
    // hangs below it.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    // Depth first, the object itself before its children: with children B and C, and D under B,
    // the order is B, D, C.
    for (Transform* c : transform_->children())
        if (T* p = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // An inactive start gives an empty list, even if objects below it have their own flag on.
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* p : GetComponents<T>()) out.push_back(p);
    for (Transform* c : transform_->children()) {
        auto sub = c->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        // Passes over the inactive object but keeps climbing: a switched-off child under an active
        // parent is skipped, and the parent is still searched.
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (T* p = g->GetComponent<T>()) return p;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    // Needs an attached component. gameObject_ is set after construction, so a component's
    // constructor cannot use these lookups.
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

std::vector<GameObject*> AllRootObjects();

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    // Results come root by root, each tree depth first.
    for (GameObject* r : AllRootObjects()) {
        auto sub = r->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    // Stops at the first hit, in the same order as FindObjectsOfType, and so avoids collecting the
    // rest.
    for (GameObject* r : AllRootObjects())
        if (T* p = r->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    const GameObject* srcGo = original->gameObject();
    // The position links template and copy, which tells apart several components of one type. With
    // a transform, A and B on the object, asking for B gives 2, and entry 2 of the copy is
    // returned.
    int index = 0;
    for (auto& c : srcGo->components()) {
        if (c.get() == original) break;
        ++index;
    }
    GameObject* copy = Instantiate(srcGo, parent, worldPositionStays);
    // Also covers an original that was not in the list: index then equals the template's component
    // count, one past the last entry of an equally long copy.
    if (!copy || index >= static_cast<int>(copy->components().size())) return nullptr;
    // Gives null if the component at that place is not a T.
    return dynamic_cast<T*>(copy->components()[static_cast<size_t>(index)].get());
}

}  // namespace Engine
