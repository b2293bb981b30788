/*
 * Runs coroutines on a real World with a virtual clock and checks when they resume, when they end
 * and that their frames are freed. A test starts a routine on a Probe, steps frames, then compares
 * the shared log or a few counters and flags with what is expected. Within a frame the order is
 * Update, next-frame and condition waits, LateUpdate, end-of-frame waits, deferred destruction.
 * StartCoroutine runs the body at once up to its first wait, so text logged before the first step
 * carries frame 0. Routines write through pointers to test locals and the fixture's log, which
 * must outlive the last resume.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/routine/Routines.hpp"
#include "tests/engine/routine/RoutineFixture.hpp"

namespace RoutineTesting {
namespace {

Routine WaitThen(Wait wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

// The frame number is read after the wait, so the entry tells in which frame the routine resumed,
// not when it was started.
Routine WaitAndNote(Wait wait, std::vector<std::string>* log, std::string what) {
    co_await std::move(wait);
    log->push_back(AtFrame(what));
}

// ---------------------------------------------------------------- time

struct TimedCase {
    const char* name;
    // A function rather than a ready Wait: the test calls it after the clock is reset and the time
    // scale set, not while the parameter list is being built.
    Wait (*make)();
    float timeScale;
    // The two limits leave a margin of two frames on either side, so rounding in the summed 1/60
    // steps can't decide the result. At double speed 0.5 s takes 15 frames, hence 13 and 17.
    int stillWaitingAfter;  // frames
    int doneAfter;          // frames; -1: never
};

class TimedWaits : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaits, EndOnTheirOwnClock) {
    const TimedCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Probe* owner = MakeProbe("Owner");
    bool done = false;
    StartCoroutine(owner, WaitThen(c.make(), &done));
    // For ZeroSecondsTakesAFrame this steps no frame at all, so the check below shows that even a
    // zero wait suspends the routine instead of running straight through.
    Frames(c.stillWaitingAfter);
    EXPECT_FALSE(done);
    // With a time scale of 0 the scaled clock stands still: after 60 + 300 frames the routine must
    // still be counted as running, neither finished nor dropped.
    if (c.doneAfter < 0) {
        Frames(300);
        EXPECT_FALSE(done);
        EXPECT_EQ(Routines::runningCount(), 1);
    } else {
        Frames(c.doneAfter - c.stillWaitingAfter);
        EXPECT_TRUE(done);
        EXPECT_EQ(Routines::runningCount(), 0);
    }
}

// Half a second is 30 frames at 60 per second.
INSTANTIATE_TEST_SUITE_P(
    Routine, TimedWaits,
    ::testing::Values(TimedCase{"Scaled", [] { return WaitForSeconds(0.5f); }, 1.0f, 28, 32},
                      TimedCase{"ScaledAtDoubleSpeed", [] { return WaitForSeconds(0.5f); }, 2.0f, 13, 17},
                      TimedCase{"ScaledWhilePausedNeverEnds", [] { return WaitForSeconds(0.5f); }, 0.0f, 60, -1},
                      TimedCase{"RealtimeWhilePaused", [] { return WaitForSecondsRealtime(0.5f); }, 0.0f, 28, 32},
                      TimedCase{"RealtimeAtDoubleSpeed", [] { return WaitForSecondsRealtime(0.5f); }, 2.0f, 28, 32},
                      TimedCase{"ZeroSecondsTakesAFrame", [] { return WaitForSeconds(0.0f); }, 1.0f, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- conditions

struct ConditionCase {
    const char* name;
    // Gets the address of the test's flag, so the condition reads its current value at each check
    // instead of a copy made at the start.
    Wait (*make)(const bool* flag);
};

class ConditionWaits : public RoutineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionWaits, AreCheckedAfterUpdate) {
    bool flag = false;
    Probe* owner = MakeProbe("Owner");
    // The flag flips inside Update of frame 3. The resume is expected in that same frame, between
    // Update and LateUpdate, which fails if conditions are checked before Update or a frame late.
    owner->onUpdate = [&flag](Probe*) {
        if (Time::frameCount() == 3) flag = true;
    };
    StartCoroutine(owner, WaitAndNote(GetParam().make(&flag), &log_, "resumed"));
    Frames(4);
    std::vector<std::string> expected{"Update 1",  "Late 1", "Update 2", "Late 2", "Update 3",
                                      "resumed 3", "Late 3", "Update 4", "Late 4"};
    EXPECT_EQ(log_, expected);
}

// WaitWhile gets the negated flag, so both conditions end at the same flip and one expected log
// serves the two cases.
INSTANTIATE_TEST_SUITE_P(
    Routine, ConditionWaits,
    ::testing::Values(ConditionCase{"WaitUntil", [](const bool* f) { return WaitUntil([f] { return *f; }); }},
                      ConditionCase{"WaitWhile", [](const bool* f) { return WaitWhile([f] { return !*f; }); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- frames

Routine EveryFrame(Probe* self, int times) {
    // Notes first and waits afterwards, so the first entry is written inside StartCoroutine. There
    // is also a wait after the last entry: with times = 3 started in frame 1, the entries fall in
    // frames 1 to 3 and the routine ends in frame 4.
    for (int i = 0; i < times; ++i) {
        self->log->push_back(AtFrame("r"));
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateOfTheNextFrame) {
    Probe* owner = MakeProbe("Owner");
    // Started during Update: runs at once, then joins the per-frame list.
    owner->onUpdate = [](Probe* self) {
        if (Time::frameCount() == 1) StartCoroutine(self, EveryFrame(self, 3));
    };
    // The fourth frame is needed for the last resume, which logs nothing but lets the routine end,
    // so that runningCount drops to 0.
    Frames(4);
    std::vector<std::string> expected{"Update 1", "r 1", "Late 1", "Update 2", "r 2",   "Late 2",
                                      "Update 3", "r 3", "Late 3", "Update 4", "Late 4"};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(Routines::runningCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameComesBeforeDeferredDestruction) {
    Probe* owner = MakeProbe("Owner");
    owner->onUpdate = [this](Probe* self) {
        StartCoroutine(self, WaitAndNote(EndOfFrame(), &log_, "eof"));
        // Destroy only marks the object here. LateUpdate and the end-of-frame resume of frame 1
        // still happen, and OnDestroy comes after them.
        Destroy(self->gameObject());
    };
    // Two frames more than needed: a missing "Update 2" shows that the owner is gone, and a second
    // "eof" would show a routine outliving it.
    Frames(3);
    std::vector<std::string> expected{"Update 1", "Late 1", "eof 1", "OnDestroy"};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(Routines::runningCount(), 0);
}

Routine EveryEndOfFrame(std::vector<std::string>* log, int times) {
    for (int i = 0; i < times; ++i) {
        // Each pass waits again while the end-of-frame phase is still resuming routines. The new
        // wait must count for the next frame; otherwise the three entries would pile up in frame
        // 1.
        co_await EndOfFrame();
        log->push_back(AtFrame("eof"));
    }
}

TEST_F(RoutineTest, EndOfFrameResumesOncePerFrame) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    StartCoroutine(owner, EveryEndOfFrame(&log_, 3));
    Frames(4);
    EXPECT_EQ(log_, (std::vector<std::string>{"eof 1", "eof 2", "eof 3"}));
}

TEST_F(RoutineTest, AwaitsAsyncOperations) {
    SceneManager::Register("RoutineLevel", [](Scene&) { GameObject::Create("InLevel"); });
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    auto op = SceneManager::LoadSceneAsync("RoutineLevel", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // The log comes in as a parameter, not a capture: a coroutine copies its parameters into its
    // own frame, while a lambda's captures stay in the closure object.
    auto noOp = [](std::vector<std::string>* log) -> Routine {
        // Awaiting an empty pointer doesn't hold the routine up: "null op 0" is already in the log
        // before the first frame is stepped.
        co_await std::shared_ptr<AsyncOperation>();
        log->push_back(AtFrame("null op"));
    };
    auto loaded = [](std::shared_ptr<AsyncOperation> o, std::vector<std::string>* log) -> Routine {
        co_await o;
        // Writes "early" if the routine is resumed before the operation has finished, so a wrong
        // resume shows by its text as well as by its frame.
        log->push_back(AtFrame(o->isDone() ? "loaded" : "early"));
    };
    StartCoroutine(owner, noOp(&log_));
    StartCoroutine(owner, loaded(op, &log_));
    EXPECT_EQ(log_, std::vector<std::string>{"null op 0"});
    Frames(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"null op 0", "loaded 1"}));
}

// ---------------------------------------------------------------- nesting

Routine Child(std::vector<std::string>* log, bool* childGone) {
    // Lives in the coroutine frame, so childGone turns true both when the child runs to its end
    // and when it is destroyed while suspended at a wait.
    FrameGuard guard{childGone};
    log->push_back(AtFrame("child start"));
    co_await NextFrame();
    log->push_back(AtFrame("child"));
    co_await NextFrame();
    log->push_back(AtFrame("child end"));
}

Routine Parent(std::vector<std::string>* log, bool* childGone) {
    log->push_back(AtFrame("parent start"));
    // The child starts at once, inside the parent's own run, up to its first wait. When it ends,
    // the parent goes on in the same frame: "child end 2" is followed by "parent after child 2",
    // not 3.
    co_await Child(log, childGone);
    log->push_back(AtFrame("parent after child"));
    co_await NextFrame();
    log->push_back(AtFrame("parent end"));
}

TEST_F(RoutineTest, ParentResumesWhenItsChildEnds) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    bool childGone = false;
    RoutineHandle h = StartCoroutine(owner, Parent(&log_, &childGone));
    Frames(4);
    std::vector<std::string> expected{"parent start 0", "child start 0",        "child 1",
                                      "child end 2",    "parent after child 2", "parent end 3"};
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(childGone);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingTheParentStopsItsChild) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    bool childGone = false;
    RoutineHandle h = StartCoroutine(owner, Parent(&log_, &childGone));
    // After this frame the child is suspended at its second wait and the parent is suspended on
    // the child, so stopping has to take down two nested frames.
    Frame();
    EXPECT_TRUE(h.IsRunning());
    StopCoroutine(h);
    // Checked before another frame is stepped: StopCoroutine frees a suspended routine's frames
    // itself and doesn't leave it to the scheduler.
    EXPECT_TRUE(childGone);
    EXPECT_FALSE(h.IsRunning());
    Frames(4);
    EXPECT_EQ(log_, (std::vector<std::string>{"parent start 0", "child start 0", "child 1"}));
}

Routine ThrowingChild() {
    // Waits first so that the exception is thrown while the scheduler resumes the child, not
    // inside StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine ParentOfThrowingChild(std::vector<std::string>* log) {
    co_await ThrowingChild();
    log->push_back("parent went on");
}

TEST_F(RoutineTest, ExceptionStopsTheWholeRoutine) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    LogCapture logs;
    RoutineHandle h = StartCoroutine(owner, ParentOfThrowingChild(&log_));
    Frames(3);
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(h.IsRunning());
    // One error for the whole routine, although the exception passes through two nested
    // coroutines. The parent isn't resumed, so its log entry is missing.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
}

// ---------------------------------------------------------------- stopping

Routine Forever(Probe* self, int* runs, bool* frameGone) {
    FrameGuard guard{frameGone};
    for (;;) {
        ++self->touched;  // a resume after the owner is freed shows up under ASan
        ++*runs;
        co_await NextFrame();
    }
}

struct StopCase {
    const char* name;
    // Gets the parent, the owner and the handle, so one signature covers the cases; each of them
    // uses just the argument it acts on.
    void (*act)(GameObject* parent, Probe* owner, const RoutineHandle& h);
    int runsAfter;  // resumes after the action
};

class StopFromOutside : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopFromOutside, RoutineNeverRunsAgain) {
    GameObject* parent = GameObject::Create("Parent");
    Probe* owner = MakeProbe("Owner", parent->transform());
    owner->log = nullptr;
    int runs = 0;
    bool frameGone = false;
    RoutineHandle h = StartCoroutine(owner, Forever(owner, &runs, &frameGone));
    Frames(2);
    // One run inside StartCoroutine plus one in each of the two frames.
    ASSERT_EQ(runs, 3);
    GetParam().act(parent, owner, h);
    Frames(3);
    // Deferred destruction lets the routine resume once more, which gives 3 + 1 = 4 runs. The
    // other actions take effect at once and leave it at 3.
    EXPECT_EQ(runs, 3 + GetParam().runsAfter);
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Routines::runningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, StopFromOutside,
    ::testing::Values(
        StopCase{"OwnerDisabled", [](GameObject*, Probe* o, const RoutineHandle&) { o->SetEnabled(false); }, 0},
        StopCase{"ParentDeactivated", [](GameObject* p, Probe*, const RoutineHandle&) { p->SetActive(false); }, 0},
        // Deferred destruction: the owner still takes part until the end of the next frame.
        StopCase{"OwnerObjectDestroyed", [](GameObject*, Probe* o, const RoutineHandle&) { Destroy(o->gameObject()); },
                 1},
        StopCase{"OwnerComponentDestroyed", [](GameObject*, Probe* o, const RoutineHandle&) { Destroy(o); }, 1},
        StopCase{"OwnerDestroyedImmediately",
                 [](GameObject*, Probe* o, const RoutineHandle&) { DestroyImmediate(o->gameObject()); }, 0},
        StopCase{"ParentDestroyedImmediately", [](GameObject* p, Probe*, const RoutineHandle&) { DestroyImmediate(p); },
                 0},
        StopCase{"StopCoroutine", [](GameObject*, Probe*, const RoutineHandle& h) { StopCoroutine(h); }, 0},
        StopCase{"StopAllCoroutines", [](GameObject*, Probe* o, const RoutineHandle&) { StopAllCoroutines(o); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ReenablingTheOwnerDoesNotRestartItsRoutines) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    int runs = 0;
    bool frameGone = false;
    RoutineHandle h = StartCoroutine(owner, Forever(owner, &runs, &frameGone));
    // Disabling ends the routine for good. Enabling again before a frame is stepped must not
    // revive it, so the only run is the one made inside StartCoroutine.
    owner->SetEnabled(false);
    owner->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h.IsRunning());
}

// Takes the handle by pointer because it doesn't exist yet when the arguments are built:
// StartCoroutine returns it only after the routine has reached its first wait.
Routine StopsItself(Probe* self, void (*act)(Probe*, const RoutineHandle&), const RoutineHandle* own,
                    std::vector<std::string>* log, bool* frameGone) {
    FrameGuard guard{frameGone};
    // This wait has to come before own is read. By the next frame the test has assigned the handle
    // that own points to.
    co_await NextFrame();
    log->push_back("before");
    // The action may destroy the owner on the spot, so nothing after it touches self; the log is
    // reached through its own pointer. The coroutine frame has to stay alive until the next wait,
    // since this code is still running in it.
    act(self, *own);
    // Going on to the next wait is fine; the routine ends there.
    log->push_back("after");
    co_await NextFrame();
    log->push_back("never");
}

struct InsideCase {
    const char* name;
    void (*act)(Probe* self, const RoutineHandle& own);
};

class StopFromInside : public RoutineTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(StopFromInside, EndsAtTheNextWait) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    bool frameGone = false;
    // Declared before the start so that its address can be passed to the routine that it will
    // later refer to.
    RoutineHandle h;
    h = StartCoroutine(owner, StopsItself(owner, GetParam().act, &h, &log_, &frameGone));
    // The first frame runs the action. The other three would bring out "never" if the stopped
    // routine were still queued.
    Frames(4);
    EXPECT_EQ(log_, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Routines::runningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, StopFromInside,
    ::testing::Values(InsideCase{"StopCoroutine", [](Probe*, const RoutineHandle& h) { StopCoroutine(h); }},
                      InsideCase{"StopAllCoroutines", [](Probe* s, const RoutineHandle&) { StopAllCoroutines(s); }},
                      InsideCase{"DisableOwner", [](Probe* s, const RoutineHandle&) { s->SetEnabled(false); }},
                      InsideCase{"DeactivateOwner",
                                 [](Probe* s, const RoutineHandle&) { s->gameObject()->SetActive(false); }},
                      InsideCase{"DestroyOwner", [](Probe* s, const RoutineHandle&) { Destroy(s->gameObject()); }},
                      InsideCase{"DestroyOwnerImmediately",
                                 [](Probe* s, const RoutineHandle&) { DestroyImmediate(s->gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Waits before its first entry, so nothing is logged for frame 0. The name and the callback are
// taken by value and live in the coroutine frame; an empty callback, made from nullptr, is
// skipped.
Routine Ticker(std::string name, std::vector<std::string>* log, std::function<void()> atFrame2) {
    for (;;) {
        co_await NextFrame();
        log->push_back(AtFrame(name));
        if (Time::frameCount() == 2 && atFrame2) atFrame2();
    }
}

TEST_F(RoutineTest, RoutineStopsOthersWhileTheSchedulerRuns) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    a->log = b->log = nullptr;
    RoutineHandle h1, h2, h3;
    h1 = StartCoroutine(a, Ticker("R1", &log_, nullptr));
    // The lambda holds the handles by reference. h3 is assigned only after this call, but the
    // lambda first runs in frame 2, when the three handles are set.
    h2 = StartCoroutine(b, Ticker("R2", &log_, [&] {
                            StopCoroutine(h1);  // already ran this frame
                            StopCoroutine(h3);  // not yet
                        }));
    h3 = StartCoroutine(a, Ticker("R3", &log_, nullptr));
    Frames(3);
    // Routines resume in the order they were started. In frame 2 R1 has already run when R2 stops
    // it, so "R1 2" stays, while R3 is stopped before its turn and "R3 2" is missing.
    EXPECT_EQ(log_, (std::vector<std::string>{"R1 1", "R2 1", "R3 1", "R1 2", "R2 2", "R2 3"}));
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_TRUE(h2.IsRunning());
    EXPECT_FALSE(h3.IsRunning());
}

TEST_F(RoutineTest, RoutineStartedByARoutineRunsAtOnceThenFromTheNextFrame) {
    Probe* owner = MakeProbe("Owner");
    auto starter = [](Probe* self) -> Routine {
        co_await NextFrame();
        self->log->push_back(AtFrame("starter"));
        // The inner routine runs to its first wait within this call, which puts "r 1" between the
        // two starter entries. It joins the list while the scheduler is going through it and must
        // not be resumed a second time in frame 1.
        StartCoroutine(self, EveryFrame(self, 2));
        self->log->push_back(AtFrame("starter again"));
    };
    StartCoroutine(owner, starter(owner));
    Frames(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"Update 1", "starter 1", "r 1", "starter again 1", "Late 1", "Update 2",
                                              "r 2", "Late 2", "Update 3", "Late 3"}));
}

// ---------------------------------------------------------------- refused starts

struct RefusedCase {
    const char* name;
    void (*make)(GameObject* parent, Probe* owner);
};

class RefusedStart : public RoutineTest, public ::testing::WithParamInterface<RefusedCase> {};

// The token is held by value in the coroutine frame. Its target tells whether the body ran, and
// its use count tells whether the frame still exists.
Routine Touch(std::shared_ptr<int> token) {
    ++*token;
    co_return;
}

TEST_P(RefusedStart, LogsAndDropsTheRoutine) {
    GameObject* parent = GameObject::Create("Parent");
    Probe* owner = MakeProbe("Owner", parent->transform());
    // Puts the owner in the state that refuses routines. The log capture starts afterwards, so the
    // one expected error comes from the start itself.
    GetParam().make(parent, owner);
    auto token = std::make_shared<int>(0);
    LogCapture logs;
    RoutineHandle h = StartCoroutine(owner, Touch(token));
    EXPECT_FALSE(h.IsRunning());
    // Calling Touch only creates the frame. The body starts in StartCoroutine, so a refused
    // routine leaves the token at 0.
    EXPECT_EQ(*token, 0);
    EXPECT_EQ(token.use_count(), 1) << "the refused routine's frame is freed";
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_EQ(Routines::runningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RefusedStart,
    ::testing::Values(RefusedCase{"DisabledOwner", [](GameObject*, Probe* o) { o->SetEnabled(false); }},
                      RefusedCase{"InactiveParent", [](GameObject* p, Probe*) { p->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NullOwnerIsRefused) {
    LogCapture logs;
    auto token = std::make_shared<int>(0);
    // Without an owner the caller still gets a handle back, one that reports it isn't running, and
    // the refusal is logged as an error.
    EXPECT_FALSE(StartCoroutine(nullptr, Touch(token)).IsRunning());
    EXPECT_EQ(*token, 0);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace RoutineTesting
