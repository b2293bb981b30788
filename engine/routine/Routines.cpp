#include "engine/routine/Routines.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/RoutineState.hpp"
#include "engine/routine/Tasks.hpp"

namespace Engine {
namespace {

using StatePtr = std::shared_ptr<detail::RoutineState>;

struct Scheduler {
    std::vector<StatePtr> running;
    bool subscribed = false;
};

// Never destroyed: routines still parked at exit must not be torn down after the World.
Scheduler& S() {
    static Scheduler* s = new Scheduler;
    return *s;
}

void FinalizeState(const StatePtr& s) {
    s->finished = true;
    s->stopping = true;
    auto& v = S().running;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
    // Take the frames out first: their locals' destructors may start or stop routines.
    Routine frames = std::move(s->root);
    s->ready = nullptr;
    s->leaf = nullptr;
    s->owner.Reset();
}

void StopState(const StatePtr& s) {
    if (s->finished) return;
    s->stopping = true;
    if (!s->resuming) FinalizeState(s);
}

void Resume(const StatePtr& s) {
    std::coroutine_handle<> leaf = s->leaf;
    s->leaf = nullptr;
    s->ready = nullptr;
    s->resuming = true;
    leaf.resume();
    s->resuming = false;
    if (s->stopping || s->rootHandle.done()) FinalizeState(s);
}

void Tick(bool endOfFrame) {
    // Routines started while this runs have already run once; they wait for the next tick.
    auto snapshot = S().running;
    int frame = Time::frameCount();
    for (const StatePtr& s : snapshot) {
        if (s->finished || s->stopping || s->resuming || !s->leaf) continue;
        if (s->atEndOfFrame != endOfFrame) continue;
        if (!endOfFrame && frame <= s->parkedFrame) continue;
        Component* owner = s->owner.get();
        if (!owner || !owner->isActiveAndEnabled()) {
            StopState(s);
            continue;
        }
        if (s->ready) {
            // The condition is part of the routine: a stop it causes waits until it returns.
            s->resuming = true;
            bool ok = s->ready();
            s->resuming = false;
            if (s->stopping) {
                FinalizeState(s);
                continue;
            }
            if (!ok) continue;
        }
        Resume(s);
    }
}

[[maybe_unused]] const int afterUpdateHook = FrameHooks::Add(
    FramePhase::AfterUpdate, [] { Tick(false); }, 0);
[[maybe_unused]] const int endOfFrameHook = FrameHooks::Add(
    FramePhase::EndOfFrame, [] { Tick(true); }, 0);

}  // namespace

namespace detail {

void Park(RoutineState* state, std::coroutine_handle<> leaf, bool atEndOfFrame, std::function<bool()> ready) {
    state->leaf = leaf;
    state->atEndOfFrame = atEndOfFrame;
    state->parkedFrame = Time::frameCount();
    state->ready = std::move(ready);
}

bool IsStopping(const RoutineState* state) { return state && state->stopping; }

void StopOnFault(RoutineState* state) {
    LogError("Routine stopped by an exception: " + CurrentExceptionText());
    if (state) state->stopping = true;
}

}  // namespace detail

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    if (!owner || !owner->IsAlive() || !owner->gameObject()) {
        LogError("StartCoroutine: the owner is missing or destroyed");
        return {};
    }
    if (!owner->enabled() || !owner->gameObject()->activeInHierarchy()) {
        LogError("StartCoroutine: " + std::string(owner->TypeName()) + " on '" + owner->gameObject()->name() +
                 "' is inactive; the routine was not started");
        return {};
    }
    if (!routine) return {};
    Scheduler& sch = S();
    if (!sch.subscribed) {
        sch.subscribed = true;
        World::Get().componentStopped().Subscribe([](Component* c) { StopAll(c); });
    }
    auto s = std::make_shared<detail::RoutineState>();
    s->owner = owner;
    s->ownerKey = owner;
    s->rootHandle = routine.handle_;
    s->leaf = routine.handle_;
    routine.handle_.promise().state_ = s.get();
    s->root = std::move(routine);
    sch.running.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void Routines::Stop(const RoutineHandle& handle) {
    if (auto s = handle.state_.lock()) StopState(s);
}

void Routines::StopAll(const Component* owner) {
    if (!owner) return;
    auto snapshot = S().running;
    for (const StatePtr& s : snapshot)
        if (s->ownerKey == owner) StopState(s);
}

int Routines::runningCount() {
    int n = 0;
    for (const StatePtr& s : S().running) n += !s->stopping;
    return n;
}

void Routines::Reset() {
    auto snapshot = S().running;
    for (const StatePtr& s : snapshot) StopState(s);
    Tasks::Reset();
    MainThread::Clear();
}

RoutineHandle StartCoroutine(Component* owner, Routine routine) { return Routines::Start(owner, std::move(routine)); }
void StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }
void StopAllCoroutines(Component* owner) { Routines::StopAll(owner); }

}  // namespace Engine
