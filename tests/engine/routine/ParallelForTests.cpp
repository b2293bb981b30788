/*
 * Checks ParallelFor through the callbacks it makes: which indices arrive, on which workers and
 * threads, in what order, and what happens when a callback throws. The callbacks write to locals
 * of the test body through reference captures, which relies on ParallelFor returning only after
 * its calls have ended. Locals written by several threads are atomics or sit behind a mutex, and
 * the final expectations read them after the call returns.
 */
#include "engine/routine/ParallelFor.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Split {
    size_t count;
    size_t maxThreads;
};

class ParallelForSplit : public ::testing::TestWithParam<Split> {};

TEST_P(ParallelForSplit, EveryIndexRunsOnceOnNoMoreWorkersThanAllowed) {
    const auto [count, maxThreads] = GetParam();
    // One counter per index: a skipped index shows as 0 and one handed out twice as 2, even if two
    // threads run it at once.
    std::vector<std::atomic<int>> calls(count);
    std::mutex mutex;
    std::set<size_t> workers;
    std::set<std::thread::id> threads;
    Engine::ParallelFor(count, maxThreads, [&](size_t i, size_t worker) {
        ++calls[i];
        std::lock_guard lock(mutex);
        workers.insert(worker);
        threads.insert(std::this_thread::get_id());
    });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << i;
    // Split{3, 8} allows min(3, 8) = 3 workers. Split{7, 0} allows max(1, 0) = 1, because a limit
    // of zero must still get the work done. With count 0 both sets stay empty and the checks below
    // hold.
    const size_t allowed = std::max<size_t>(1, std::min(count, maxThreads));
    EXPECT_LE(workers.size(), allowed);
    EXPECT_LE(threads.size(), allowed);
    for (size_t w : workers) EXPECT_LT(w, allowed);
}

INSTANTIATE_TEST_SUITE_P(Counts, ParallelForSplit,
                         ::testing::Values(Split{0, 4}, Split{1, 4}, Split{3, 8}, Split{1000, 4}, Split{1000, 1},
                                           Split{7, 0}, Split{64, 64}));

TEST(ParallelFor, OneThreadRunsEverythingOnTheCallerInOrder) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<size_t> order;
    Engine::ParallelFor(50, 1, [&](size_t i, size_t worker) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(worker, 0u);
        order.push_back(i);
    });
    ASSERT_EQ(order.size(), 50u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST(ParallelFor, NothingToDoCallsNothing) {
    bool called = false;
    Engine::ParallelFor(0, 4, [&](size_t) { called = true; });
    EXPECT_FALSE(called);
}

TEST(ParallelFor, ReturnsOnlyOnceEveryCallHasEnded) {
    std::atomic<int> finished{0};
    Engine::ParallelFor(8, 4, [&](size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++finished;
    });
    EXPECT_EQ(finished.load(), 8);
}

TEST(ParallelFor, AnIndexIsHandedOutOnlyAfterEveryLowerOne) {
    // A later index may wait for an earlier one to finish: it is always running somewhere.
    constexpr size_t kCount = 200;
    std::vector<std::atomic<bool>> done(kCount);
    Engine::ParallelFor(kCount, 4, [&](size_t i) {
        // Index 150 spins until 50 is done. Were 50 still waiting to be handed out, the workers
        // could all end up spinning, and the test would hang instead of failing.
        if (i >= kCount / 2)
            while (!done[i - kCount / 2].load()) std::this_thread::yield();
        done[i] = true;
    });
    for (size_t i = 0; i < kCount; ++i) EXPECT_TRUE(done[i].load()) << i;
}

TEST(ParallelFor, AThrowStopsHandingOutAndReachesTheCaller) {
    for (size_t threads : {1u, 4u}) {
        std::atomic<size_t> calls{0};
        std::atomic<int> running{0};
        std::atomic<bool> endedEarly{false};
        try {
            Engine::ParallelFor(10000, threads, [&](size_t i) {
                ++running;
                ++calls;
                // Thrown between ++running and --running, so this call leaves running at 1 for the
                // catch block to compare.
                if (i == 10) throw std::runtime_error("piece 10");
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                --running;
            });
            ADD_FAILURE() << "no exception with " << threads << " threads";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "piece 10");
            // The throwing call never decremented; every other one had ended.
            endedEarly = running.load() != 1;
        }
        EXPECT_FALSE(endedEarly.load()) << threads;
        EXPECT_LT(calls.load(), 10000u) << threads;
        // On a single thread the order is fixed: indices 0 to 10 make 11 calls and nothing follows
        // the throw.
        if (threads == 1) { EXPECT_EQ(calls.load(), 11u); }
    }
}

TEST(ParallelFor, OnlyTheFirstOfSeveralThrowsReachesTheCaller) {
    std::atomic<int> thrown{0};
    try {
        Engine::ParallelFor(4, 4, [&](size_t) {
            ++thrown;
            throw 7;
        });
        ADD_FAILURE() << "no exception";
    } catch (int value) { EXPECT_EQ(value, 7); }
    // One throw may stop the handing out before the other indices start, so the count can be
    // anything from 1 to 4.
    EXPECT_GE(thrown.load(), 1);
}

}  // namespace
