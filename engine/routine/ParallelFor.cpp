/*
 * Runs a loop on the caller and extra threads that claim indices from one shared counter, then
 * joins them and passes on the first exception caught.
 */
#include "engine/routine/ParallelFor.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Engine::Detail {

void ParallelFor(size_t count, size_t maxThreads, const std::function<void(size_t index, size_t worker)>& fn) {
    if (count == 0) return;
    const size_t threads = std::clamp<size_t>(maxThreads, 1, count);
    std::atomic<size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&](size_t worker) {
        try {
            for (size_t i = next++; i < count; i = next++) fn(i, worker);
        } catch (...) {
            next = count;  // hand out nothing more
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> started;
    // With room reserved, emplace_back cannot fail on growing the vector while started threads are
    // unjoined, which would end the program.
    started.reserve(threads - 1);
    for (size_t w = 1; w < threads; ++w) {
        try {
            started.emplace_back(work, w);
        } catch (const std::system_error&) {
            break;  // indices are claimed, not assigned: the threads there are do them all
        }
    }
    work(0);
    // The threads use this call's locals by reference, so they must all end before the rethrow
    // leaves it.
    for (std::thread& t : started) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Engine::Detail
