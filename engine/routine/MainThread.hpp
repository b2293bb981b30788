#pragma once
// A queue of work for the main thread, filled from any thread and run at the start of the next
// frame (FrameStart hook, order 0). Work posted while the queue runs waits for the frame after.
#include <functional>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> fn);
    static bool IsCurrent();
    static int pendingCount();
    // Runs what is queued now (quitting, so that late results still land).
    static void RunPending();
    // Drops what is queued without running it (tests).
    static void Clear();
};

}  // namespace Engine
