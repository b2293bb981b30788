#include "engine/routine/WorkQueue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "RoutineFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"

namespace {

using namespace Engine;
using namespace std::chrono_literals;

// Holds jobs until opened; opening twice is harmless, and it opens when it goes, so a failed
// check never leaves a worker blocked behind it.
class Gate {
public:
    ~Gate() { Open(); }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Follow-ups reach the main thread through the frame loop, as in the app.
class WorkQueueTest : public RoutineTesting::RoutineTest {
protected:
    void SetUp() override {
        RoutineTest::SetUp();
        MainThread::Clear();
    }
    void TearDown() override {
        MainThread::Clear();
        RoutineTest::TearDown();
    }
};

TEST_F(WorkQueueTest, JobsRunInTurnOffTheMainThreadAndTheirFollowUpsInTurnOnItWithTheNextFrame) {
    WorkQueue queue("test");
    std::vector<int> ran;  // the queue's thread, then read here after WaitAll
    std::vector<int> followed;
    std::atomic<bool> jobOnMain{false};
    std::atomic<bool> followUpOffMain{false};
    constexpr int kJobs = 200;
    for (int i = 0; i < kJobs; ++i) {
        const WorkQueue::Ticket t = queue.Post(
            [&, i] {
                if (MainThread::IsCurrent()) jobOnMain = true;
                ran.push_back(i);
            },
            // Every other job without a follow-up: those must not shift the others.
            i % 2 ? WorkQueue::Job{} : WorkQueue::Job([&, i] {
                if (!MainThread::IsCurrent()) followUpOffMain = true;
                followed.push_back(i);
            }));
        EXPECT_EQ(t, static_cast<WorkQueue::Ticket>(i + 1));
    }
    queue.WaitAll();
    EXPECT_EQ(queue.pendingCount(), 0);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_FALSE(jobOnMain);

    // Posted, not yet run: the frame runs them.
    EXPECT_TRUE(followed.empty());
    EXPECT_EQ(MainThread::pendingCount(), kJobs / 2);
    Frame();
    ASSERT_EQ(followed.size(), static_cast<size_t>(kJobs / 2));
    for (int i = 0; i < kJobs / 2; ++i) EXPECT_EQ(followed[static_cast<size_t>(i)], 2 * i);
    EXPECT_FALSE(followUpOffMain);
}

TEST_F(WorkQueueTest, PostsFromManyThreadsAllRunEachThreadsInItsOwnOrder) {
    WorkQueue queue("test");
    constexpr int kThreads = 6;
    constexpr int kEach = 300;
    std::vector<std::vector<int>> seen(kThreads);  // the queue's thread only, until WaitAll
    std::atomic<int> followUps{0};
    std::vector<std::vector<WorkQueue::Ticket>> tickets(kThreads);
    {
        std::vector<std::thread> posters;
        for (int p = 0; p < kThreads; ++p)
            posters.emplace_back([&, p] {
                for (int i = 0; i < kEach; ++i)
                    tickets[static_cast<size_t>(p)].push_back(
                        queue.Post([&, p, i] { seen[static_cast<size_t>(p)].push_back(i); }, [&] { ++followUps; }));
            });
        for (auto& t : posters) t.join();
    }
    queue.WaitAll();
    std::vector<WorkQueue::Ticket> all;
    for (int p = 0; p < kThreads; ++p) {
        const auto& s = seen[static_cast<size_t>(p)];
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<size_t>(i)], i);
        all.insert(all.end(), tickets[static_cast<size_t>(p)].begin(), tickets[static_cast<size_t>(p)].end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a ticket was handed out twice";
    EXPECT_EQ(all.front(), 1u);
    EXPECT_EQ(all.back(), static_cast<WorkQueue::Ticket>(kThreads * kEach));
    Frame();
    EXPECT_EQ(followUps.load(), kThreads * kEach);
}

TEST_F(WorkQueueTest, WaitForOneJobReturnsWhileLaterOnesStillRun) {
    WorkQueue queue("test");
    Gate second;
    std::atomic<bool> firstDone{false};
    const WorkQueue::Ticket first = queue.Post([&] { firstDone = true; });
    const WorkQueue::Ticket blocked = queue.Post([&] { second.Wait(); });
    queue.Wait(first);
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(queue.pendingCount(), 1);

    // Nothing to wait for: no ticket, or one this queue has not given out yet.
    queue.Wait(0);
    std::atomic<bool> waitedForUnknown{false};
    std::thread waiter([&] {
        queue.Wait(blocked + 1000);
        waitedForUnknown = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(waitedForUnknown) << "an unknown ticket waits for what is posted, no less";
    second.Open();
    waiter.join();
    EXPECT_TRUE(waitedForUnknown);
    queue.Wait(blocked);
    EXPECT_EQ(queue.pendingCount(), 0);
}

// The automation driver's settle adds the queue's count to the main thread's, and quitting runs
// the main thread's queue once the wait returns: between a post and its follow-up having run,
// the sum never reads 0, and a wait returns only with the follow-up posted.
TEST_F(WorkQueueTest, PendingCountHandsOverToTheMainThreadWithoutAGap) {
    WorkQueue queue("test");
    constexpr int kJobs = 300;
    std::atomic<bool> stop{false};
    std::atomic<int> zeroReads{0};
    int followUps = 0;
    std::atomic<bool> posted{false};
    std::thread watcher([&] {
        while (!stop) {
            if (!posted) continue;
            // The queue first: its count drops only after the follow-up is posted.
            const int n = queue.pendingCount() + MainThread::pendingCount();
            if (n == 0) ++zeroReads;
        }
    });
    // One job at a time, so that every hand-over is watched on its own.
    for (int i = 0; i < kJobs; ++i) {
        const WorkQueue::Ticket t = queue.Post([] {}, [&] { ++followUps; });
        posted = true;
        if (i % 2)
            queue.Wait(t);
        else
            queue.WaitAll();
        ASSERT_EQ(MainThread::pendingCount(), i + 1) << "the wait returned before the follow-up was posted";
    }
    stop = true;
    watcher.join();
    EXPECT_EQ(zeroReads.load(), 0);
    Frame();
    EXPECT_EQ(followUps, kJobs);
    EXPECT_EQ(queue.pendingCount() + MainThread::pendingCount(), 0);
}

TEST_F(WorkQueueTest, ClosingRunsWhatIsQueuedThenRefusesPosts) {
    std::atomic<int> ran{0};
    int followUps = 0;
    Gate hold;
    {
        WorkQueue queue("test");
        queue.Post([&] { hold.Wait(); });
        for (int i = 0; i < 50; ++i) queue.Post([&] { ++ran; }, [&] { ++followUps; });
        EXPECT_EQ(queue.pendingCount(), 51);
        std::thread closer([&] { queue.Close(); });
        std::this_thread::sleep_for(10ms);
        hold.Open();
        closer.join();
        EXPECT_TRUE(queue.isClosed());
        EXPECT_EQ(ran.load(), 50);
        EXPECT_EQ(queue.pendingCount(), 0);

        bool lateRan = false;
        EXPECT_EQ(queue.Post([&] { lateRan = true; }, [&] { lateRan = true; }), 0u);
        queue.Close();  // again: nothing left, returns
        queue.WaitAll();
        EXPECT_FALSE(lateRan);
    }
    // Closed before a frame came: the follow-ups wait for the main thread, as at quitting.
    EXPECT_EQ(followUps, 0);
    MainThread::RunPending();
    EXPECT_EQ(followUps, 50);
}

TEST_F(WorkQueueTest, TheDestructorDrainsJobsStillInFlight) {
    std::atomic<int> ran{0};
    {
        WorkQueue queue("test");
        for (int i = 0; i < 20; ++i)
            queue.Post([&] {
                std::this_thread::sleep_for(1ms);
                ++ran;
            });
    }
    EXPECT_EQ(ran.load(), 20);
}

TEST_F(WorkQueueTest, AJobThatThrowsIsLoggedLosesItsFollowUpAndTheQueueGoesOn) {
    LogCapture log;
    WorkQueue queue("thrower");
    std::vector<std::string> followed;
    queue.Post([] { throw std::runtime_error("disk on fire"); }, [&] { followed.push_back("std"); });
    queue.Post([] { throw 42; }, [&] { followed.push_back("other"); });
    bool afterRan = false;
    queue.Post([&] { afterRan = true; }, [&] { followed.push_back("after"); });
    queue.WaitAll();
    EXPECT_TRUE(afterRan);
    EXPECT_EQ(queue.pendingCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "thrower: a background job failed: disk on fire"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    Frame();
    EXPECT_EQ(followed, std::vector<std::string>{"after"});
}

// A job's captures are gone by the time a wait returns, and their destructor may post again.
TEST_F(WorkQueueTest, AJobsCapturesAreReleasedBeforeWaitReturnsAndMayPostFromTheirDestructor) {
    WorkQueue queue("test");
    std::atomic<bool> reposted{false};
    struct PostsWhenGone {
        WorkQueue* queue = nullptr;
        std::atomic<bool>* flag = nullptr;
        ~PostsWhenGone() {
            if (queue) queue->Post([f = flag] { *f = true; });
        }
    };
    auto held = std::make_shared<int>(7);
    auto poster = std::make_shared<PostsWhenGone>();
    poster->queue = &queue;
    poster->flag = &reposted;
    const WorkQueue::Ticket t = queue.Post([held, poster] {}, [held] {});
    poster.reset();
    queue.Wait(t);
    EXPECT_EQ(held.use_count(), 2) << "only the follow-up, waiting for the main thread, still holds it";
    Frame();
    EXPECT_EQ(held.use_count(), 1);
    queue.WaitAll();
    EXPECT_TRUE(reposted);
}

TEST_F(WorkQueueTest, ABlockedQueueStallsNoOtherQueue) {
    WorkQueue slow("slow");
    WorkQueue other("other");
    Gate server;
    slow.Post([&] { server.Wait(); });
    bool otherRan = false;
    other.Post([&] { otherRan = true; });
    other.WaitAll();
    EXPECT_TRUE(otherRan);
    EXPECT_EQ(slow.pendingCount(), 1);
    server.Open();
    slow.WaitAll();
    EXPECT_EQ(slow.pendingCount(), 0);
}

}  // namespace
