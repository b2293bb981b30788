#pragma once
// The producer side of a task's wait on a callback-based operation: the callback completes the
// Promise (from any thread; off the main thread the completion is posted to it) and the task
// suspended in `co_await promise.Wait()` goes on, on the main thread. The first completion wins.
// Wait() gives the value; after SetError the awaiting task ends with that failure.
// One task at a time may await a Promise; copies share the same state.
#include <atomic>
#include <coroutine>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/routine/MainThread.hpp"
#include "engine/routine/TaskResult.hpp"
#include "engine/routine/Tasks.hpp"

namespace Engine {

namespace detail {

template <class T>
struct PromiseState {
    std::atomic<bool> claimed{false};
    // Main thread only from here on.
    std::optional<TaskResult<T>> result;
    TaskPromiseBase* waiter = nullptr;
    std::coroutine_handle<> waiterHandle = nullptr;

    void Complete(TaskResult<T> r) {
        result = std::move(r);
        if (!waiterHandle) return;
        std::coroutine_handle<> h = waiterHandle;
        TaskPromiseBase* w = waiter;
        waiterHandle = nullptr;
        waiter = nullptr;
        if (result->ok()) {
            h.resume();
        } else {
            w->FailSuspended(h, result->error());
        }
    }

    static void Deliver(std::shared_ptr<PromiseState> s, TaskResult<T> r) {
        if (MainThread::IsCurrent()) {
            s->Complete(std::move(r));
        } else {
            MainThread::Post([s, r = std::move(r)]() mutable { s->Complete(std::move(r)); });
        }
    }
};

template <class T>
struct PromiseAwaiter {
    std::shared_ptr<PromiseState<T>> state;
    std::coroutine_handle<> waiting = nullptr;

    PromiseAwaiter(std::shared_ptr<PromiseState<T>> s) : state(std::move(s)) {}  // NOLINT
    PromiseAwaiter(const PromiseAwaiter&) = delete;
    PromiseAwaiter& operator=(const PromiseAwaiter&) = delete;
    ~PromiseAwaiter() {
        if (waiting && state->waiterHandle == waiting) {
            state->waiterHandle = nullptr;
            state->waiter = nullptr;
        }
    }

    bool await_ready() const noexcept { return state->result && state->result->ok(); }
    template <class P>
    requires std::is_base_of_v<TaskPromiseBase, P>
    void await_suspend(std::coroutine_handle<P> h) {
        TaskPromiseBase& p = h.promise();
        if (state->result) {
            p.FailSuspended(h, state->result->error());
        } else if (state->waiterHandle) {
            p.FailSuspended(h, "A Promise is awaited by another task already");
        } else {
            waiting = h;
            state->waiter = &p;
            state->waiterHandle = h;
        }
    }
    T await_resume() {
        waiting = nullptr;
        if constexpr (!std::is_void_v<T>) return state->result->value();
    }
};

}  // namespace detail

template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<detail::PromiseState<T>>()) {}

    void SetResult(T value) const {
        if (state_->claimed.exchange(true)) return;
        detail::PromiseState<T>::Deliver(state_, TaskResult<T>::Success(std::move(value)));
    }
    void SetError(std::string text) const {
        if (state_->claimed.exchange(true)) return;
        detail::PromiseState<T>::Deliver(state_, TaskResult<T>::Failure(std::move(text)));
    }
    // Inside a Task only.
    detail::PromiseAwaiter<T> Wait() const { return {state_}; }

private:
    std::shared_ptr<detail::PromiseState<T>> state_;
};

template <>
class Promise<void> {
public:
    Promise() : state_(std::make_shared<detail::PromiseState<void>>()) {}

    void SetResult() const {
        if (state_->claimed.exchange(true)) return;
        detail::PromiseState<void>::Deliver(state_, TaskResult<void>::Success());
    }
    void SetError(std::string text) const {
        if (state_->claimed.exchange(true)) return;
        detail::PromiseState<void>::Deliver(state_, TaskResult<void>::Failure(std::move(text)));
    }
    detail::PromiseAwaiter<void> Wait() const { return {state_}; }

private:
    std::shared_ptr<detail::PromiseState<void>> state_;
};

}  // namespace Engine
