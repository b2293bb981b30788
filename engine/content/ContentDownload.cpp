/*
 * Answers progress queries from the shared download state, combining its task, HTTP handle and
 * catalogue size. A default-made download has no state and reports done with zero progress.
 */
#include "engine/content/ContentDownload.hpp"

#include <algorithm>

namespace Engine {
namespace {
// The accessors return references, so the empty case needs objects that outlive the call.
const std::string kNoKey;
const Task<void> kNoTask;
}  // namespace

const std::string& ContentDownload::key() const { return state_ ? state_->key : kNoKey; }
const Task<void>& ContentDownload::task() const { return state_ ? state_->task : kNoTask; }
bool ContentDownload::isDone() const { return !state_ || state_->task.isDone(); }

float ContentDownload::progress() const {
    if (!state_) return 0.0f;
    if (state_->task.isDone()) return state_->task.result().ok() ? 1.0f : 0.0f;
    if (state_->size == 0) return 0.0f;
    // Held below 1 while the copy is checked and written.
    const double p = static_cast<double>(downloadedBytes()) / static_cast<double>(state_->size);
    // With 1000 of 1000 bytes received but the task unfinished, this gives 0.999.
    return static_cast<float>(std::min(p, 0.999));
}

uint64_t ContentDownload::downloadedBytes() const {
    if (!state_) return 0;
    // Success reports the catalogue size without consulting the HTTP handle.
    if (state_->task.isDone() && state_->task.result().ok()) return state_->size;
    return state_->http ? state_->http.receivedBytes() : 0;
}

uint64_t ContentDownload::totalBytes() const { return state_ ? state_->size : 0; }

}  // namespace Engine
