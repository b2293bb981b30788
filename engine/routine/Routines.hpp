#pragma once
// Runs routines for their owner components. Routines parked on time, frames, conditions,
// operations or tasks are checked once a frame after every Update (AfterUpdate, order 0); those
// waiting for the end of the frame resume in EndOfFrame (order 0), before deferred destruction.
// A routine stops with its owner: when the owner is disabled, deactivated or destroyed its
// coroutine frames are destroyed and it never runs again.
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineHandle.hpp"

namespace Engine {

// Runs the routine at once up to its first wait. An owner that is missing, disabled or inactive
// gets an error logged and an empty handle.
RoutineHandle StartCoroutine(Component* owner, Routine routine);
// Safe from inside the routine itself (it ends at its next wait) and from any other routine.
void StopCoroutine(const RoutineHandle& handle);
void StopAllCoroutines(Component* owner);

class Routines {
public:
    static int runningCount();
    // Drops every routine, every pending task and whatever waits to be posted to the main thread
    // (tests; after World::Get().Shutdown()).
    static void Reset();

private:
    friend RoutineHandle StartCoroutine(Component*, Routine);
    friend void StopCoroutine(const RoutineHandle&);
    friend void StopAllCoroutines(Component*);
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Component* owner);
};

}  // namespace Engine
