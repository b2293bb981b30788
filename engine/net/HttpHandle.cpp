/*
 * Answers for a request by reading its shared state; an empty handle has none and reports not
 * done, 0 bytes, total -1 and progress 0.
 */
#include "engine/net/HttpHandle.hpp"

#include <algorithm>

#include "engine/net/HttpState.hpp"

namespace Engine {

void HttpHandle::Abort() {
    if (state_) detail::AbortRequest(state_);
}

bool HttpHandle::isDone() const { return state_ && state_->finished; }

bool HttpHandle::isAborted() const { return state_ && state_->aborted.load(); }

uint64_t HttpHandle::receivedBytes() const { return state_ ? state_->received.load() : 0; }

int64_t HttpHandle::totalBytes() const { return state_ ? state_->total.load() : -1; }

float HttpHandle::progress() const {
    if (!state_) return 0.0f;
    if (state_->complete) return 1.0f;
    const int64_t total = state_->total.load();
    // An unknown total (-1) and a zero total both give 0, which also avoids dividing by zero; 512
    // of 2048 bytes gives 0.25.
    if (total <= 0) return 0.0f;
    return std::min(1.0f,
                    static_cast<float>(static_cast<double>(state_->received.load()) / static_cast<double>(total)));
}

}  // namespace Engine
