/*
 * Checks tasks that wait on promises, on other tasks and on work from other threads. A task runs
 * at once up to its first wait, then goes on inside SetResult or SetError when these are called on
 * the main thread. A routine awaiting the task resumes later, in its own phase of a frame, and
 * gets a TaskResult holding a value or an error. Completions and posts from other threads are held
 * until the next frame starts. Copies of a Promise share one state, so a test keeps its copy to
 * complete the one the task waits on.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Promise.hpp"
#include "engine/routine/Task.hpp"
#include "tests/engine/routine/RoutineFixture.hpp"

namespace RoutineTesting {
namespace {

using TaskTest = RoutineTest;

Task<int> PlusOne(Promise<int> p) {
    // Gives the plain value on success. If the promise fails, the rest of the body is skipped and
    // the error becomes the task's own.
    int v = co_await p.Wait();
    co_return v + 1;
}

Routine NoteResult(Task<int> task, std::vector<std::string>* log) {
    // Awaiting a task gives a TaskResult, not a bare value, so a failed task doesn't stop the
    // awaiting routine: it can look at the error and go on.
    TaskResult<int> r = co_await task;
    log->push_back(r.ok() ? "ok " + std::to_string(r.value()) : "failed " + r.error());
}

TEST_F(TaskTest, RoutineAwaitsTaskResult) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    Promise<int> p;
    Task<int> task = PlusOne(p);
    EXPECT_EQ(Tasks::pendingCount(), 1);
    StartCoroutine(owner, NoteResult(task, &log_));
    Frame();
    EXPECT_TRUE(log_.empty());
    // The task finishes inside this call with 41 + 1 = 42, but the routine that awaits it logs
    // nothing until the next frame.
    p.SetResult(41);  // on the main thread the task goes on at once
    ASSERT_TRUE(task.isDone());
    EXPECT_EQ(task.result().value(), 42);
    EXPECT_EQ(Tasks::pendingCount(), 0);
    EXPECT_TRUE(log_.empty()) << "the routine resumes in its own phase";
    Frame();
    EXPECT_EQ(log_, std::vector<std::string>{"ok 42"});
}

TEST_F(TaskTest, FireAndForgetKeepsItselfAliveAndCallsThen) {
    Promise<int> p;
    std::vector<int> seen;
    // The Task returned by PlusOne is a temporary that is gone after this statement. The pending
    // coroutine must keep itself and its callback alive until the promise completes.
    PlusOne(p).Then([&seen](const TaskResult<int>& r) { seen.push_back(r.value()); });
    EXPECT_EQ(Tasks::pendingCount(), 1);
    p.SetResult(1);
    p.SetResult(100);  // the first completion wins
    // The first result gives 1 + 1 = 2. A second completion that got through would add 101.
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(Tasks::pendingCount(), 0);
}

// ---------------------------------------------------------------- failures

Task<int> FailsByReturn(Promise<int> p, bool* gone) {
    FrameGuard guard{gone};
    co_await p.Wait();
    co_return TaskError{"no luck"};
}

Task<int> FailsByPromise(Promise<int> p, bool* gone) {
    FrameGuard guard{gone};
    int v = co_await p.Wait();
    co_return v;
}

Task<void> VoidFails(Promise<int> p, bool* gone) {
    FrameGuard guard{gone};
    co_await p.Wait();
    // A coroutine can't have both a plain and a value co_return, so a void task can't return an
    // error. Awaiting the TaskError ends it here instead, and the guard is destroyed with the
    // frame.
    co_await TaskError{"no luck"};
    *gone = false;  // never reached
}

Task<int> Throws(Promise<int> p, bool* gone) {
    FrameGuard guard{gone};
    co_await p.Wait();
    throw std::runtime_error("no luck");
}

// Turns a task of any result type into a Task<std::string>, so the parameter table can hold a
// single function type. It succeeds even when the inner task fails, with the error text as its
// value.
template <class T>
Task<std::string> ErrorOf(Task<T> task) {
    TaskResult<T> r = co_await task;
    co_return r.ok() ? std::string("ok") : r.error();
}

struct FailureCase {
    const char* name;
    Task<std::string> (*start)(Promise<int> p, bool* gone);
    // Runs after start, when the task is already waiting. PromiseFailedBeforeTheWait sets its
    // error in start and does nothing here, which covers a wait on a promise that is already
    // complete.
    void (*complete)(Promise<int> p);
    const char* error;
};

class TaskFailures : public TaskTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TaskFailures, EndTheTaskAndReachTheAwaiter) {
    const FailureCase& c = GetParam();
    LogCapture logs;
    Promise<int> p;
    bool gone = false;
    Task<std::string> outer = c.start(p, &gone);
    // Called on the main thread, so the inner task and the outer one awaiting it are both finished
    // when this returns; no frame is stepped.
    c.complete(p);
    ASSERT_TRUE(outer.isDone());
    EXPECT_EQ(outer.result().value(), c.error);
    EXPECT_TRUE(gone);
    EXPECT_EQ(Tasks::pendingCount(), 0);
    bool failed = std::string(c.error) != "ok";
    // Only the inner task logs its failure. The outer one ends with a value, so a second error
    // would mean the failure was reported twice.
    EXPECT_EQ(logs.Count(LogLevel::Error), failed ? 1 : 0);
    if (failed) { EXPECT_TRUE(logs.Contains(LogLevel::Error, c.error)); }
}

void Succeed(Promise<int> p) { p.SetResult(1); }
void Fail(Promise<int> p) { p.SetError("no luck"); }

INSTANTIATE_TEST_SUITE_P(
    Task, TaskFailures,
    ::testing::Values(FailureCase{"Success", [](Promise<int> p, bool* g) { return ErrorOf(FailsByPromise(p, g)); },
                                  Succeed, "ok"},
                      FailureCase{"ReturnedError", [](Promise<int> p, bool* g) { return ErrorOf(FailsByReturn(p, g)); },
                                  Succeed, "no luck"},
                      FailureCase{"PromiseError", [](Promise<int> p, bool* g) { return ErrorOf(FailsByPromise(p, g)); },
                                  Fail, "no luck"},
                      FailureCase{"PromiseFailedBeforeTheWait",
                                  [](Promise<int> p, bool* g) {
                                      p.SetError("no luck");
                                      return ErrorOf(FailsByPromise(p, g));
                                  },
                                  [](Promise<int>) {}, "no luck"},
                      FailureCase{"VoidTaskAwaitsError",
                                  [](Promise<int> p, bool* g) { return ErrorOf(VoidFails(p, g)); }, Succeed, "no luck"},
                      FailureCase{"Exception", [](Promise<int> p, bool* g) { return ErrorOf(Throws(p, g)); }, Succeed,
                                  "Task stopped by an exception: no luck"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, RoutineGetsTheFailure) {
    LogCapture logs;
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    Promise<int> p;
    StartCoroutine(owner, NoteResult(PlusOne(p), &log_));
    // The task fails inside this call, but the routine needs the frame below to resume. The error
    // is logged even though the routine handles it.
    p.SetError("offline");
    Frame();
    EXPECT_EQ(log_, std::vector<std::string>{"failed offline"});
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

// ---------------------------------------------------------------- lifetimes

TEST_F(TaskTest, TaskWhoseAwaitingRoutineDiedJustFinishes) {
    Probe* owner = MakeProbe("Owner");
    owner->log = nullptr;
    Promise<int> p;
    Task<int> task = PlusOne(p);
    StartCoroutine(owner, NoteResult(task, &log_));
    Frame();
    // Ends the awaiting routine while its task is still pending. The task doesn't depend on it,
    // and completing the promise later must not resume the freed routine.
    DestroyImmediate(owner->gameObject());
    Frame();  // the owner's memory is freed at the end of this frame
    p.SetResult(1);
    Frames(2);
    EXPECT_TRUE(task.isDone());
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Tasks::pendingCount(), 0);
    EXPECT_EQ(Routines::runningCount(), 0);
}

Task<int> Guarded(Promise<int> p, bool* gone) {
    FrameGuard guard{gone};
    co_return co_await p.Wait();
}

Task<int> AwaitsGuarded(Task<int> inner, bool* gone) {
    FrameGuard guard{gone};
    TaskResult<int> r = co_await inner;
    co_return r.value();
}

// The outer task waits on the inner one and both are pending when Reset runs, so it has to free
// two linked frames without resuming either.
TEST_F(TaskTest, ResetDropsPendingTasks) {
    Promise<int> p;
    bool innerGone = false, outerGone = false;
    Task<int> inner = Guarded(p, &innerGone);
    Task<int> outer = AwaitsGuarded(inner, &outerGone);
    EXPECT_EQ(Tasks::pendingCount(), 2);
    Routines::Reset();
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
    EXPECT_EQ(Tasks::pendingCount(), 0);
    p.SetResult(1);  // nobody is left to resume
    // The handles outlive the dropped coroutines and can still be asked. A dropped task doesn't
    // count as done.
    EXPECT_FALSE(inner.isDone());
    EXPECT_FALSE(outer.isDone());
}

// ---------------------------------------------------------------- threads

TEST_F(TaskTest, PostFromAnotherThreadRunsOnTheMainThreadAtFrameStart) {
    // The probe is there for its log entries, which show that the posted call ran before Update.
    Probe* owner = MakeProbe("Owner");
    (void)owner;
    std::thread::id ranOn;
    std::thread worker([&] {
        MainThread::Post([&] {
            ranOn = std::this_thread::get_id();
            log_.push_back(AtFrame("posted"));
        });
    });
    // Joined before the checks, so the post has surely been queued by then, and an empty log means
    // that it waits for a frame rather than for the worker.
    worker.join();
    EXPECT_EQ(MainThread::pendingCount(), 1);
    EXPECT_TRUE(log_.empty());
    Frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(log_, (std::vector<std::string>{"posted 1", "Update 1", "Late 1"}));
    EXPECT_EQ(MainThread::pendingCount(), 0);
}

Task<int> NotesThread(Promise<int> p, std::thread::id* resumedOn) {
    int v = co_await p.Wait();
    *resumedOn = std::this_thread::get_id();
    co_return v;
}

TEST_F(TaskTest, PromiseCompletedOnAnotherThreadResumesOnTheMainThread) {
    Promise<int> p;
    std::thread::id resumedOn;
    Task<int> task = NotesThread(p, &resumedOn);
    // The lambda's copy of p shares its state with the task's copy. After the join SetResult has
    // returned, yet the task must still be pending: it may go on only on the main thread, in the
    // frame below.
    std::thread([p] { p.SetResult(5); }).join();
    EXPECT_FALSE(task.isDone()) << "delivered at the next frame start";
    Frame();
    ASSERT_TRUE(task.isDone());
    EXPECT_EQ(task.result().value(), 5);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace RoutineTesting
