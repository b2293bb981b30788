#pragma once
// Jobs run one at a time, in the order posted, on a background thread of the queue's own; each
// job may have a follow-up that runs on the main thread at the start of a later frame (through
// MainThread::Post), after the job and after the follow-ups of the jobs before it.
// The thread starts with the first post, so a queue that is never used owns none. A job that
// blocks (a notification server that does not answer, a slow disk) holds up only the jobs behind
// it in its own queue: work that may block gets a queue of its own.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

class WorkQueue {
public:
    using Job = std::function<void()>;
    // Numbers the posts of one queue from 1 on; 0 stands for a post that was refused.
    using Ticket = uint64_t;

    // `name` starts the log line of a job that throws.
    explicit WorkQueue(std::string name);
    // Closes the queue: what is queued still runs.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Queues `job`, and `then` for the main thread once the job has run. A job that throws is
    // logged as an error and its follow-up is dropped (it would report an outcome the job never
    // produced); the queue goes on with the next job. Any thread. Once the queue is closed the
    // post is refused: 0, and neither runs.
    Ticket Post(Job job, Job then = {});

    // Block until every job posted so far (or the job `ticket` and those before it) has run and
    // its follow-up is posted; the follow-ups themselves run with the next frame, or at once with
    // MainThread::RunPending. Any thread but the queue's own: a job that waits on its own queue
    // waits forever.
    void WaitAll();
    void Wait(Ticket ticket);

    // Jobs queued or running whose follow-ups are not posted yet. Any thread.
    int pendingCount() const;

    // Runs what is queued, then ends the thread; later posts are refused. Not from the queue's
    // own jobs.
    void Close();
    bool isClosed() const;

private:
    struct Entry {
        Ticket ticket;
        Job job, then;
    };
    void Run();

    const std::string name_;
    mutable std::mutex mutex_;      // guards every field below
    std::condition_variable wake_;  // a job was queued, or the queue closed
    std::condition_variable done_;  // a job finished
    std::deque<Entry> jobs_;
    Ticket posted_ = 0;    // the last ticket handed out
    Ticket finished_ = 0;  // jobs finish in ticket order: every ticket up to this one is done
    bool closed_ = false;
    std::thread thread_;  // started by the first post, joined by Close
};

}  // namespace Engine
