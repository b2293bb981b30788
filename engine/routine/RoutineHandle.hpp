#pragma once
// Names one started routine, to stop it or ask whether it still runs. Empty when the start was
// refused; holding a handle keeps nothing alive.
#include <memory>

namespace Engine {

namespace detail {
struct RoutineState;
}

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace Engine
