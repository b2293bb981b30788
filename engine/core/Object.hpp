#pragma once
// Base of everything that lives in a scene, and Ref<T>, the weak handle that reads null once
// its object is destroyed. Callbacks and routines hold Refs, never raw pointers, so a late
// answer after a scene unload finds null instead of freed memory.
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

struct Lifetime {
    bool alive = true;
};

#ifndef NDEBUG
namespace detail {
// While Instantiate copies a component in a debug build, every Ref copied into the copy is
// noted here, so a Ref field left out of VisitReferences is found still pointing into the
// template. Null otherwise, so other Ref copies pay one thread-local read.
class CopiedRefs {
public:
    virtual void Copied(const void* ref, const std::shared_ptr<Lifetime>* token) = 0;
    virtual void Gone(const void* ref) = 0;

protected:
    ~CopiedRefs() = default;
};
inline thread_local CopiedRefs* copiedRefs = nullptr;
}  // namespace detail
#endif

class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int GetInstanceID() const { return id_; }
    // False from the moment destruction took effect (end of frame, or DestroyImmediate).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& LifetimeToken() const { return life_; }

protected:
    // A copy is a new object with the same name and a fresh identity.
    Object(const Object& other);
    void MarkDead() { life_->alive = false; }

private:
    std::string name_;
    std::shared_ptr<Lifetime> life_;
    int id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                           // NOLINT
    Ref(T* p) : ptr_(p), life_(p ? p->LifetimeToken() : nullptr) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.Raw()), life_(o.Token()) {}  // NOLINT
#ifndef NDEBUG
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {
        if (detail::copiedRefs) detail::copiedRefs->Copied(this, &life_);
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref() {
        if (detail::copiedRefs) detail::copiedRefs->Gone(this);
    }
#endif

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    operator T*() const { return get(); }  // NOLINT
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its object was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* o) const { return get() == o; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // For conversions between Ref types; not for use.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<Lifetime>& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

// Cast a Ref to a derived type; null when the object is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace Engine
