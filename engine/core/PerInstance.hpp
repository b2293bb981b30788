#pragma once
// A field that belongs to one instance and never travels with a copy of the instance: handles,
// subscription ids, resources the instance made, caches and the state of a running instance.
// While a component is being copied (Instantiate) the field starts from the value it started
// with (its declared or constructed value), so the component keeps its implicit copy
// constructor, which cannot forget a field added later. Any other copy ("auto x = field;") is
// an ordinary copy of the value.
//
// It reads as the plain field: a class type is its base (members, operators and conversions
// as before), a scalar converts to a reference to its value.
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
inline thread_local int copyingInstance = 0;
// Marks the copy of one component, for the PerInstance fields copied meanwhile.
struct CopyingInstance {
    CopyingInstance() { ++copyingInstance; }
    ~CopyingInstance() { --copyingInstance; }
    CopyingInstance(const CopyingInstance&) = delete;
    CopyingInstance& operator=(const CopyingInstance&) = delete;
};

// std::vector declares a copy constructor whatever its elements are.
template <class T>
struct Copyable : std::is_copy_constructible<T> {};
template <class T, class A>
struct Copyable<std::vector<T, A>> : Copyable<T> {};
}  // namespace detail

template <class T, bool AsBase = std::is_class_v<T> && !std::is_final_v<T>>
class PerInstance;

template <class T>
class PerInstance<T, true> : public T {
    static constexpr bool kKeepsStart = detail::Copyable<T>::value;
    struct None {};

public:
    PerInstance() = default;
    template <class... A>
    requires(sizeof...(A) > 0 && !(std::is_same_v<std::remove_cvref_t<A>, PerInstance> || ...) &&
             std::is_constructible_v<T, A&&...>) PerInstance(A&&... args)  // NOLINT: reads as the plain field
        : T(std::forward<A>(args)...), start_(KeptStart()) {}
    PerInstance(const PerInstance& other) requires kKeepsStart
        : T(detail::copyingInstance ? other.start_ : static_cast<const T&>(other)),
          start_(other.start_) {}
    // Without a copyable start value (a unique_ptr, a mutex) a copy starts empty.
    PerInstance(const PerInstance&) requires(!kKeepsStart) : T() {}
    // A move ("auto v = std::move(field)", a vector growing) takes the value along; without
    // it the copy above would run instead and leave an empty value or a full field behind.
    PerInstance(PerInstance&& other) noexcept(
        std::is_nothrow_move_constructible_v<T>) requires std::is_move_constructible_v<T>
        : T(std::move(static_cast<T&>(other))), start_(std::move(other.start_)) {}

    // Assignment changes the value only; anything T takes ("= nullptr", "= {}", "= {x, y}")
    // comes in through the constructor above.
    PerInstance& operator=(const PerInstance& other) requires std::is_copy_assignable_v<T> {
        T::operator=(static_cast<const T&>(other));
        return *this;
    }
    PerInstance& operator=(PerInstance&& other) requires std::is_move_assignable_v<T> {
        T::operator=(std::move(static_cast<T&>(other)));
        return *this;
    }

private:
    auto KeptStart() const {
        if constexpr (kKeepsStart)
            return static_cast<const T&>(*this);
        else
            return None{};
    }

    [[no_unique_address]] std::conditional_t<kKeepsStart, T, None> start_{};
};

template <class T>
class PerInstance<T, false> {
public:
    PerInstance() = default;
    // Explicit, so "flag ? field : value" has one meaning: declare it as "PerInstance<int> n{0};".
    explicit PerInstance(T start) : value_(start), start_(start) {}
    PerInstance(const PerInstance& other)
        : value_(detail::copyingInstance ? other.start_ : other.value_), start_(other.start_) {}
    PerInstance& operator=(const PerInstance& other) {
        value_ = other.value_;
        return *this;
    }
    PerInstance& operator=(T v) {
        value_ = v;
        return *this;
    }

    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }              // NOLINT
    operator const T&() const { return value_; }  // NOLINT
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_{};
    T start_{};
};

}  // namespace Engine
