/*
 * Holds one hook list per phase, sorted on insertion, so that running a phase is a plain walk.
 */
#include "engine/core/FrameHooks.hpp"

#include <algorithm>
#include <vector>

namespace Engine::FrameHooks {
namespace {
struct Hook {
    int id;
    int order;
    std::function<void()> fn;
};
std::vector<Hook>& List(FramePhase p) {
    static std::vector<Hook> lists[static_cast<int>(FramePhase::Count)];
    return lists[static_cast<int>(p)];
}
int nextId = 1;
}  // namespace

int Add(FramePhase phase, std::function<void()> hook, int order) {
    auto& l = List(phase);
    Hook h{nextId++, order, std::move(hook)};
    // Equal orders keep the order they were added in: a new 0 put into 0, 100 lands between them.
    auto pos = std::upper_bound(l.begin(), l.end(), order, [](int o, const Hook& x) { return o < x.order; });
    l.insert(pos, std::move(h));
    return nextId - 1;
}

// Ids are unique across phases, so the caller need not name the phase; an unknown id changes
// nothing.
void Remove(int id) {
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        auto& l = List(static_cast<FramePhase>(p));
        l.erase(std::remove_if(l.begin(), l.end(), [id](const Hook& h) { return h.id == id; }), l.end());
    }
}

void Run(FramePhase phase) {
    // A hook may add or remove hooks; run over a copy.
    auto copy = List(phase);
    for (auto& h : copy) h.fn();
}

}  // namespace Engine::FrameHooks
