/*
 * Posting appends to a mutex-guarded queue and wakes a single lazily started thread, which takes
 * jobs from the front and runs them with the lock released.
 */
#include "engine/content/ContentWorker.hpp"

namespace Engine {

ContentWorker::~ContentWorker() { Close(); }

bool ContentWorker::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    jobs_.push_back(std::move(job));
    // Started on first use: a service that never touches the disk owns no thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return true;
}

void ContentWorker::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
}

void ContentWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
        // Closing alone does not end the loop: jobs still queued run first.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        // Destroys the job's captures before the lock is taken again.
        job = nullptr;
        lock.lock();
    }
}

}  // namespace Engine
