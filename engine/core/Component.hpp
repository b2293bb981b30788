#pragma once
// A behaviour attached to a GameObject, with the life cycle of a game engine:
// Awake (once, when its object first becomes active), OnEnable / OnDisable (each time it starts
// or stops taking part), Start (once, before the first Update it takes part in, never in the
// frame's Update phase in which it was added or enabled), Update, LateUpdate, OnDestroy, and
// OnApplicationPause.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"

namespace Engine {

class GameObject;
class Transform;
class Component;

// Template -> copy, filled by Instantiate, so that references inside a copied tree point into
// the copy, as they would after copying a prefab.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* p = ref.get())
            if (Object* c = Find(p)) ref = Ref<T>(static_cast<T*>(c));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (ptr)
            if (Object* c = Find(ptr)) ptr = static_cast<T*>(c);
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) Remap(r);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return participating_; }
    bool hasStarted() const { return started_; }
    // Destroy was called on it (GetComponent no longer finds it).
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Class name as written in the code; ENGINE_COMPONENT fills it in.
    virtual std::string_view TypeName() const { return "Component"; }
    // Used by Instantiate; ENGINE_COMPONENT fills it in for copyable classes.
    virtual std::unique_ptr<Component> CloneComponent() const;
    // Called on the copy after the whole tree was copied: point references into the copy.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }
    // What the UI renderer treats this component as (UiRole bits), so that walking a canvas
    // every frame needs no dynamic_cast.
    enum UiRole : unsigned { UiCanvas = 1, UiCanvasGroup = 2, UiMask = 4, UiRectMask = 8, UiGraphic = 16, UiRectTransform = 32, UiLayoutElement = 64 };
    virtual unsigned uiRoles() const { return 0; }
    // Text shown by the automation driver's dump for text-like components.
    virtual std::optional<std::string> DumpText() const { return std::nullopt; }
    // Further facts the dump shows for the object, as key and value texts.
    virtual void DumpFields(std::vector<std::pair<std::string, std::string>>& out) const { (void)out; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool participating_ = false;  // enabled and its object active in the hierarchy, OnEnable sent
    bool startQueued_ = false;
    bool destroying_ = false;
    int updateSlot_ = -1;
};

namespace detail {
template <class T>
std::unique_ptr<Component> CloneAs(const T& self) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::unique_ptr<Component>(new T(self));
    } else {
        LogError(std::string("Instantiate: ") + std::string(self.TypeName()) + " cannot be copied");
        return nullptr;
    }
}
}  // namespace detail

}  // namespace Engine

// Put at the top of every component class: names it for dumps and lets Instantiate copy it
// (by its copy constructor; a class with internal references also overrides RemapReferences).
#define ENGINE_COMPONENT(Class)                                                   \
public:                                                                           \
    std::string_view TypeName() const override { return #Class; }                 \
    std::unique_ptr<::Engine::Component> CloneComponent() const override {        \
        return ::Engine::detail::CloneAs<Class>(*this);                           \
    }                                                                             \
                                                                                  \
private:
