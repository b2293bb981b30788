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
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/PerInstance.hpp"

namespace Engine {

class GameObject;
class Transform;
class Component;

// Template -> copy, filled by Instantiate.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class F>
    void ForEachOriginal(F&& f) const {
        for (const auto& [original, copy] : map_) f(original);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Walks the references a component holds to objects and components of a scene, one call per
// field. Instantiate points a copy's references into the copied tree with it, the way a prefab
// copy does; tests use it to populate and compare every reference of a component.
class ReferenceVisitor {
public:
    // The static type of the field, so a visitor only ever stores an object the field can hold.
    struct Target {
        const std::type_info& type;
        bool (*accepts)(Object*);
    };

    template <class T>
    void operator()(Ref<T>& ref) {
        Object* now = ref.get();
        Object* then = Visit(now, TargetOf<T>());
        if (then != now) ref = then ? Ref<T>(static_cast<T*>(then)) : Ref<T>();
    }
    template <class T>
    void operator()(T*& ptr) {
        Object* now = ptr;
        Object* then = Visit(now, TargetOf<T>());
        if (then != now) ptr = static_cast<T*>(then);
    }
    template <class T>
    void operator()(std::vector<T>& fields) {
        for (auto& f : fields) (*this)(f);
    }

protected:
    ~ReferenceVisitor() = default;
    // Returns what the field should refer to from now on (the same object to keep it).
    virtual Object* Visit(Object* current, const Target& target) = 0;

private:
    template <class T>
    static const Target& TargetOf() {
        static const Target t{typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
        return t;
    }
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
    // Every reference the component holds to another object or component, base classes' first.
    // Instantiate calls it on the copy once the whole tree is copied; a reference field left
    // out points at the original after a copy.
    virtual void VisitReferences(ReferenceVisitor& visit) { (void)visit; }
    // What the UI renderer treats this component as (UiRole bits), so that walking a canvas
    // every frame needs no dynamic_cast.
    enum UiRole : unsigned {
        UiCanvas = 1,
        UiCanvasGroup = 2,
        UiMask = 4,
        UiRectMask = 8,
        UiGraphic = 16,
        UiRectTransform = 32,
        UiLayoutElement = 64
    };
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
    // Called on a copy right after its copy constructor, for what a copy must do that no
    // field's own copy does (joining a list of live instances, taking a seed of its own).
    virtual void OnCopied() {}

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

// A class declared with ENGINE_COMPONENT. make is null for a class that cannot be made on its
// own (abstract, or needing constructor arguments).
struct ComponentType {
    std::string_view name;
    const std::type_info* type;
    std::unique_ptr<Component> (*make)();
};
// Every ENGINE_COMPONENT class of the program's linked code, in no particular order.
const std::vector<ComponentType>& ComponentTypes();

namespace detail {
bool RegisterComponentType(ComponentType type);

inline thread_local int handWrittenCopies = 0;
// A member of every component class (ENGINE_COMPONENT, ENGINE_COMPONENT_BASE) that takes no
// room. An implicit copy constructor copies it; a hand-written one that lists fields makes it
// afresh, which a copy in progress counts.
struct ImplicitCopyMark {
    ImplicitCopyMark() {
        if (copyingInstance) ++handWrittenCopies;
    }
    ImplicitCopyMark(const ImplicitCopyMark&) {}
    ImplicitCopyMark& operator=(const ImplicitCopyMark&) { return *this; }
};

template <class T>
std::unique_ptr<Component> CloneAs(const T& self) {
    if constexpr (std::is_copy_constructible_v<T>) {
        CopyingInstance copying;
        return std::unique_ptr<Component>(new T(self));
    } else {
        LogError(std::string("Instantiate: ") + std::string(self.TypeName()) + " cannot be copied");
        return nullptr;
    }
}
}  // namespace detail

// Component copies so far on this thread in which the class or one it derives from has a
// hand-written copy constructor, which can leave out a field added later (for the tests).
inline int HandWrittenCopies() { return detail::handWrittenCopies; }

// Debug builds check each copy Instantiate makes for a Ref still pointing into the template
// after the references were remapped: a Ref field the class does not list in VisitReferences.
// Each is logged as an error and counted here (always 0 in a release build).
#ifdef NDEBUG
inline constexpr bool kChecksCopiedRefs = false;
#else
inline constexpr bool kChecksCopiedRefs = true;
#endif
namespace detail {
inline thread_local int refsLeftInTemplate = 0;
}
inline int RefsLeftInTemplate() { return detail::refsLeftInTemplate; }

}  // namespace Engine

// Put at the top of every component class: names it for dumps, registers it in
// ComponentTypes() and lets Instantiate copy it by its implicit copy constructor. So that no
// field is forgotten there is no hand-written copy: a field that must not travel with a copy
// (a handle, a subscription, state of a running instance) is a PerInstance<T> or a type whose
// own copy does the right thing, and references are listed in VisitReferences.
#define ENGINE_COMPONENT(Class)                                                                  \
public:                                                                                          \
    std::string_view TypeName() const override { return #Class; }                                \
    std::unique_ptr<::Engine::Component> CloneComponent() const override {                       \
        auto copy = ::Engine::detail::CloneAs<Class>(*this);                                     \
        if (copy) static_cast<Class*>(copy.get())->OnCopied();                                   \
        return copy;                                                                             \
    }                                                                                            \
    static std::unique_ptr<::Engine::Component> MakeRegisteredComponent_() {                     \
        if constexpr (requires { new Class(); })                                                 \
            return std::unique_ptr<::Engine::Component>(new Class());                            \
        else                                                                                     \
            return nullptr;                                                                      \
    }                                                                                            \
    static const std::type_info& RegisteredComponentType_() { return typeid(Class); }            \
                                                                                                 \
private:                                                                                         \
    [[no_unique_address]] ::Engine::detail::ImplicitCopyMark implicitCopyMark_;                  \
    static inline const bool componentTypeRegistered_ = ::Engine::detail::RegisterComponentType( \
        {#Class, &RegisteredComponentType_(), &Class::MakeRegisteredComponent_});                \
                                                                                                 \
private:

// Put at the top of a component base class that is not registered itself (an abstract one), so
// that a copy constructor written for it is found as one written for a registered class is.
#define ENGINE_COMPONENT_BASE(Class)                                            \
private:                                                                        \
    [[no_unique_address]] ::Engine::detail::ImplicitCopyMark implicitCopyMark_; \
                                                                                \
private:
