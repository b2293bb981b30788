/*
 * Holds posted functions in one locked queue, which a FrameStart hook empties by running them in
 * the order they were posted.
 */
#include "engine/routine/MainThread.hpp"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FrameHooks.hpp"

namespace Engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

Queue& Q() {
    // Never deleted, so that a Post during static destruction still finds a queue.
    static auto* q = new Queue;
    return *q;
}

void Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        // Swapped out so that a function can call Post while the batch runs; the mutex is not
        // recursive.
        batch.swap(Q().items);
    }
    for (auto& fn : batch)
        if (fn) fn();
}

// Static initialisation runs on the main thread, before any worker exists.
const std::thread::id mainThreadId = std::this_thread::get_id();
[[maybe_unused]] const int drainHook = FrameHooks::Add(FramePhase::FrameStart, Drain, 0);

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(Q().mutex);
    Q().items.push_back(std::move(fn));
}

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThreadId; }

void MainThread::RunPending() { Drain(); }

int MainThread::pendingCount() {
    std::lock_guard lock(Q().mutex);
    return static_cast<int>(Q().items.size());
}

void MainThread::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(Q().mutex);
        // Destroyed after the lock is released, so a capture's destructor may call Post.
        dropped.swap(Q().items);
    }
}

}  // namespace Engine
