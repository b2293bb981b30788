#pragma once
// One background thread for the content service's disk work (hashing, cache writes, reads and
// decoding), so that none of it lands in a frame. Jobs run in the order posted.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class ContentWorker {
public:
    ContentWorker() = default;
    ~ContentWorker();
    ContentWorker(const ContentWorker&) = delete;
    ContentWorker& operator=(const ContentWorker&) = delete;

    // False once closed: the job was not taken.
    bool Post(std::function<void()> job);
    // Runs what is queued, then joins the thread.
    void Close();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::thread thread_;
    bool closed_ = false;
};

}  // namespace Engine
