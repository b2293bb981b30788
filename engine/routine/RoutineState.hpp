#pragma once
// One started routine as the scheduler sees it. Internal to the routine module.
#include <coroutine>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Engine::detail {

struct RoutineState {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // matched against componentStopped
    Routine root;                         // owns the frames, children included
    std::coroutine_handle<> rootHandle;
    std::coroutine_handle<> leaf;  // the innermost coroutine, resumed next
    bool atEndOfFrame = false;
    int parkedFrame = 0;
    std::function<bool()> ready;  // null: resume at the next check
    bool resuming = false;        // running right now: a stop waits for the next suspension
    bool stopping = false;
    bool finished = false;
};

}  // namespace Engine::detail
