#pragma once
// A task: work that no component owns (a download, an asset load), written as a coroutine that
// starts at once and runs on the main thread. It keeps itself alive until it finishes, whether
// or not anybody holds it. A routine or another task awaits it with `co_await task` and gets a
// TaskResult; a callback gets the same with Then. A failure (TaskError, or a Promise failed with
// SetError) is logged once with LogError.
//
//     Task<std::string> Fetch(std::string url) {
//         Promise<std::string> p;
//         http.Get(url, [p](bool ok, std::string body) { ok ? p.SetResult(body) : p.SetError(body); });
//         std::string body = co_await p.Wait();   // a failure ends the task here
//         if (body.empty()) co_return TaskError{"empty answer"};
//         co_return body;
//     }
#include <algorithm>
#include <cassert>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/TaskError.hpp"
#include "engine/routine/TaskResult.hpp"
#include "engine/routine/Tasks.hpp"

namespace Engine {

namespace detail {

// What a task's frame leaves behind for the Task objects and awaiters; it outlives the frame.
template <class T>
struct TaskCore {
    bool done = false;
    std::optional<TaskResult<T>> result;
    std::vector<std::coroutine_handle<>> waiters;  // tasks awaiting this one
    std::vector<std::function<void(const TaskResult<T>&)>> thens;

    void Finish(TaskResult<T> r) {
        if (!r.ok()) LogError(r.error());
        result = std::move(r);
        done = true;
        auto callbacks = std::move(thens);
        auto resume = std::move(waiters);
        thens.clear();
        waiters.clear();
        for (auto& fn : callbacks) fn(*result);
        for (auto h : resume) h.resume();
    }
};

// `co_await task` inside a task.
template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskCore<T>> core;
    std::coroutine_handle<> waiting = nullptr;

    TaskAwaiter(std::shared_ptr<TaskCore<T>> c) : core(std::move(c)) {}  // NOLINT
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    // Destroyed while suspended (the awaiting task was dropped): nothing may resume it.
    ~TaskAwaiter() {
        if (waiting && core) {
            auto& w = core->waiters;
            w.erase(std::remove(w.begin(), w.end(), waiting), w.end());
        }
    }

    bool await_ready() const noexcept { return !core || core->done; }
    void await_suspend(std::coroutine_handle<> h) {
        waiting = h;
        core->waiters.push_back(h);
    }
    TaskResult<T> await_resume() {
        waiting = nullptr;
        return core ? *core->result : TaskResult<T>::Failure("The task is empty");
    }
};

// `co_await task` inside a routine: polled after Update, so the task never resumes the routine
// itself and a routine stopped meanwhile is simply not there any more.
template <class T>
struct RoutineTaskAwaiter {
    std::shared_ptr<TaskCore<T>> core;
    RoutineState* state;

    bool await_ready() const noexcept { return !core || core->done; }
    void await_suspend(std::coroutine_handle<> h) {
        Park(state, h, false, [c = core] { return c->done; });
    }
    TaskResult<T> await_resume() { return core ? *core->result : TaskResult<T>::Failure("The task is empty"); }
};

template <class T>
class TaskPromise;

template <class T>
class TaskPromiseCommon : public TaskPromiseBase {
public:
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<TaskPromise<T>> h) noexcept {
                TaskPromiseCommon& p = h.promise();
                auto core = p.core;
                TaskResult<T> r =
                    p.outcome ? std::move(*p.outcome) : TaskResult<T>::Failure("The task ended without a result");
                // The frame goes first: awaiters resumed below may drop the last Task handle.
                h.destroy();
                core->Finish(std::move(r));
            }
            void await_resume() noexcept {}
        };
        return Final{};
    }
    void unhandled_exception() {
        outcome = TaskResult<T>::Failure("Task stopped by an exception: " + CurrentExceptionText());
    }
    void FailSuspended(std::coroutine_handle<> self, std::string text) override {
        auto c = core;
        self.destroy();
        c->Finish(TaskResult<T>::Failure(std::move(text)));
    }

    std::shared_ptr<TaskCore<T>> core = std::make_shared<TaskCore<T>>();
    std::optional<TaskResult<T>> outcome;
};

template <class T>
class TaskPromise : public TaskPromiseCommon<T> {
public:
    void return_value(T value) { this->outcome = TaskResult<T>::Success(std::move(value)); }
    void return_value(TaskError error) { this->outcome = TaskResult<T>::Failure(std::move(error.message)); }
};

template <>
class TaskPromise<void> : public TaskPromiseCommon<void> {
public:
    void return_void() { outcome = TaskResult<void>::Success(); }
};

}  // namespace detail

template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;  // empty: awaiting it gives a failure at once

    bool isDone() const { return core_ && core_->done; }
    // Only once isDone().
    const TaskResult<T>& result() const {
        assert(isDone());
        return *core_->result;
    }
    // Called on the main thread when the task ends; at once when it has already ended.
    void Then(std::function<void(const TaskResult<T>&)> fn) const {
        if (!core_) {
            fn(TaskResult<T>::Failure("The task is empty"));
        } else if (core_->done) {
            fn(*core_->result);
        } else {
            core_->thens.push_back(std::move(fn));
        }
    }

    detail::TaskAwaiter<T> operator co_await() const { return {core_}; }

private:
    friend class detail::TaskPromiseCommon<T>;
    friend class Routine::promise_type;
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TaskCore<T>> core_;
};

template <class T>
Task<T> detail::TaskPromiseCommon<T>::get_return_object() {
    self_ = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
    return Task<T>(core);
}

template <class T>
detail::RoutineTaskAwaiter<T> Routine::promise_type::await_transform(const Task<T>& task) {
    return {task.core_, state_};
}

}  // namespace Engine
