#include "engine/routine/RoutineHandle.hpp"

#include "engine/routine/RoutineState.hpp"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopping;
}

}  // namespace Engine
