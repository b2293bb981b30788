#pragma once
// Lets engine modules that core does not know (routines, tweens, preferences, input) take part
// in every frame at fixed points, without core depending on them.
#include <functional>

namespace Engine {

enum class FramePhase {
    FrameStart,       // after scene loads, before Start and Update
    AfterUpdate,      // after every component's Update: routines (order 0), then tweens (order 100)
    AfterLateUpdate,  // after LateUpdate, before rendering (layout rebuilds)
    EndOfFrame,       // after rendering: end-of-frame waits, then deferred destruction, then saves
    Count
};

namespace FrameHooks {
// Lower order runs first within a phase.
int Add(FramePhase phase, std::function<void()> hook, int order = 0);
void Remove(int id);
void Run(FramePhase phase);
}  // namespace FrameHooks

}  // namespace Engine
