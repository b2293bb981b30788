#include "engine/routine/WorkQueue.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"

namespace Engine {

WorkQueue::WorkQueue(std::string name) : name_(std::move(name)) {}

WorkQueue::~WorkQueue() { Close(); }

WorkQueue::Ticket WorkQueue::Post(Job job, Job then) {
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return 0;
        ticket = ++posted_;
        jobs_.push_back({ticket, std::move(job), std::move(then)});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return ticket;
}

void WorkQueue::WaitAll() {
    std::unique_lock lock(mutex_);
    const Ticket last = posted_;
    done_.wait(lock, [&] { return finished_ >= last; });
}

void WorkQueue::Wait(Ticket ticket) {
    std::unique_lock lock(mutex_);
    // A ticket this queue never gave out would be waited for forever.
    ticket = std::min(ticket, posted_);
    done_.wait(lock, [&] { return finished_ >= ticket; });
}

int WorkQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(posted_ - finished_);
}

void WorkQueue::Close() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        worker = std::move(thread_);
    }
    wake_.notify_all();
    if (worker.joinable()) worker.join();
    // A second Close racing the first returns only once the first one's thread has drained.
    WaitAll();
}

bool WorkQueue::isClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void WorkQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // closed, and nothing left to run
        Entry entry = std::move(jobs_.front());
        jobs_.pop_front();
        const Ticket ticket = entry.ticket;
        lock.unlock();
        try {
            if (entry.job) entry.job();
            if (entry.then) MainThread::Post(std::move(entry.then));
        } catch (const std::exception& e) { LogError(name_ + ": a background job failed: " + e.what()); } catch (...) {
            LogError(name_ + ": a background job failed");
        }
        // What the job holds is released before a waiter hears it finished, and outside the
        // lock, since a capture's destructor may post to this queue.
        entry = {};
        lock.lock();
        finished_ = ticket;
        done_.notify_all();
    }
}

}  // namespace Engine
