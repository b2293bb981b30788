#pragma once
// One loop split over threads for the length of one call (fork-join): no queue, no thread kept.
#include <cstddef>
#include <functional>
#include <type_traits>

namespace Engine {

// Calls fn for every index in [0, count), each exactly once, on up to min(count, maxThreads)
// threads: the calling thread and threads started for this call (fewer if the system refuses to
// start one; maxThreads below 1 counts as 1). Indices are handed out one at a time in increasing
// order to whichever thread asks next, so when an index is handed out every lower one already
// has been, to a thread that is running it; which thread gets which index is not fixed.
// fn may take (index) or (index, worker): the worker is 0 on the calling thread and below
// min(count, maxThreads) on the others, and one worker's calls run one after another, so state
// kept per worker needs no lock.
// Returns once every call has returned and every started thread has ended. If a call throws, no
// further index is handed out, the calls already running finish, and the first exception is
// rethrown here once they have.
template <typename Fn>
void ParallelFor(size_t count, size_t maxThreads, Fn&& fn);

namespace Detail {
void ParallelFor(size_t count, size_t maxThreads, const std::function<void(size_t index, size_t worker)>& fn);
}

template <typename Fn>
void ParallelFor(size_t count, size_t maxThreads, Fn&& fn) {
    if constexpr (std::is_invocable_v<Fn&, size_t, size_t>)
        Detail::ParallelFor(count, maxThreads, std::ref(fn));
    else
        Detail::ParallelFor(count, maxThreads, [&fn](size_t index, size_t) { fn(index); });
}

}  // namespace Engine
