#pragma once
// A routine: a coroutine a component runs across frames.
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.5f);
//         co_await Fade();          // a child routine; ends with its parent
//         co_await loadOperation;   // std::shared_ptr<AsyncOperation>
//         TaskResult<int> r = co_await someTask;
//     }
//
// A Routine does nothing until it is started with StartCoroutine or awaited by another routine.
//
// g++ 12 destroys twice a lambda or aggregate with non-trivial members made inside a co_await
// expression: `co_await WaitUntil([name] { ... })` with a std::string capture frees it twice.
// Capture pointers or references there, or name the lambda first and pass that.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Scene.hpp"
#include "engine/routine/Wait.hpp"

namespace Engine {

class Routine;
class Routines;
template <class T>
class Task;

namespace detail {
struct RoutineState;
struct ChildAwaiter;
// Suspends the routine at `leaf`, its innermost coroutine, until `ready` holds (checked after
// Update from the next frame on; null means at once then) or, with atEndOfFrame, until the
// frame's end.
void Park(RoutineState* state, std::coroutine_handle<> leaf, bool atEndOfFrame, std::function<bool()> ready);
bool IsStopping(const RoutineState* state);
void StopOnFault(RoutineState* state);
}  // namespace detail

class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    friend class Routines;
    friend struct detail::ChildAwaiter;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
    RoutineState* state;
};

struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    RoutineState* state;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    Routine child;
    RoutineState* state;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}
};

template <class T>
struct RoutineTaskAwaiter;

}  // namespace detail

class Routine::promise_type {
public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                // A child hands control back to its parent, unless the whole routine is stopping.
                if (p.continuation_ && !detail::IsStopping(p.state_)) return p.continuation_;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        return Final{};
    }
    void return_void() {}
    void unhandled_exception() { detail::StopOnFault(state_); }

    detail::WaitAwaiter await_transform(Wait wait) { return {std::move(wait), state_}; }
    detail::AsyncOperationAwaiter await_transform(std::shared_ptr<AsyncOperation> op) {
        return {std::move(op), state_};
    }
    detail::ChildAwaiter await_transform(Routine&& child) { return {std::move(child), state_}; }
    template <class T>
    detail::RoutineTaskAwaiter<T> await_transform(const Task<T>& task);  // defined in Task.hpp

private:
    friend class Routines;
    friend struct detail::ChildAwaiter;
    detail::RoutineState* state_ = nullptr;
    std::coroutine_handle<> continuation_;  // the parent, for a child routine
};

}  // namespace Engine
