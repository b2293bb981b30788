#pragma once
// A task's failure. `co_return TaskError{"text"}` ends a task that has a value type; any task,
// Task<void> included (whose co_return carries nothing), can also end with
// `co_await TaskError{"text"}`.
#include <string>
#include <type_traits>

#include "engine/routine/Tasks.hpp"

namespace Engine {

namespace detail {
struct FailAwaiter {
    std::string text;
    bool await_ready() const noexcept { return false; }
    template <class P>
    requires std::is_base_of_v<TaskPromiseBase, P>
    void await_suspend(std::coroutine_handle<P> h) { h.promise().FailSuspended(h, std::move(text)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// A class, not an aggregate: g++ 12 miscompiles `co_await Aggregate{...}` when the aggregate
// holds a std::string (the temporary is copied bit for bit).
class TaskError {
public:
    explicit TaskError(std::string text) : message(std::move(text)) {}
    detail::FailAwaiter operator co_await() && { return detail::FailAwaiter{std::move(message)}; }

    std::string message;
};

}  // namespace Engine
