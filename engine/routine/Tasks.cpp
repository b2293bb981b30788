#include "engine/routine/Tasks.hpp"

#include <exception>
#include <unordered_set>

namespace Engine {
namespace {
std::unordered_set<detail::TaskPromiseBase*>& Pending() {
    static auto* set = new std::unordered_set<detail::TaskPromiseBase*>;
    return *set;
}
}  // namespace

int Tasks::pendingCount() { return static_cast<int>(Pending().size()); }

void Tasks::Reset() {
    // Destroying a frame unregisters it, and its locals may let go of other tasks' frames.
    auto& pending = Pending();
    while (!pending.empty()) {
        detail::TaskPromiseBase* p = *pending.begin();
        if (p->self_) {
            p->self_.destroy();
        } else {
            pending.erase(pending.begin());
        }
    }
}

namespace detail {

TaskPromiseBase::TaskPromiseBase() { Pending().insert(this); }
TaskPromiseBase::~TaskPromiseBase() { Pending().erase(this); }

std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) { return e.what(); } catch (...) {
        return "unknown exception";
    }
}

}  // namespace detail
}  // namespace Engine
