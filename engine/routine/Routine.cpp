#include "engine/routine/Routine.hpp"

#include "engine/routine/RoutineState.hpp"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

// Destroying a frame destroys the child it awaits with it (the child lives in that frame).
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    bool eof = wait.atEndOfFrame();
    Park(state, h, eof, std::move(wait).Start());
}

void AsyncOperationAwaiter::await_suspend(std::coroutine_handle<> h) {
    Park(state, h, false, [op = op] { return op->isDone(); });
}

std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<> parent) {
    // A routine told to stop goes no further than this wait.
    if (IsStopping(state)) {
        Park(state, parent, false, nullptr);
        return std::noop_coroutine();
    }
    Routine::promise_type& p = child.handle_.promise();
    p.state_ = state;
    p.continuation_ = parent;
    return child.handle_;
}

}  // namespace detail
}  // namespace Engine
