#pragma once
// Bookkeeping of the tasks that are still running. Tasks are made and resumed on the main thread.
#include <coroutine>
#include <string>

namespace Engine {

class Tasks {
public:
    // Tasks started and not finished yet (the automation driver's settle waits for 0).
    static int pendingCount();
    // Destroys every pending task without finishing it (tests, through Routines::Reset).
    static void Reset();
};

namespace detail {

// The part of a task's promise that does not depend on its value type.
class TaskPromiseBase {
public:
    TaskPromiseBase();
    virtual ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Ends the task, suspended at `self`, with a failure: its frame is destroyed and awaiters
    // get the text.
    virtual void FailSuspended(std::coroutine_handle<> self, std::string text) = 0;

protected:
    friend class ::Engine::Tasks;
    std::coroutine_handle<> self_;
};

// what() of the exception being handled, for the log.
std::string CurrentExceptionText();

}  // namespace detail
}  // namespace Engine
