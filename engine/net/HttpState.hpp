#pragma once
// Internal: one request as both threads see it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/HttpForm.hpp"
#include "engine/net/HttpOptions.hpp"
#include "engine/net/HttpResponse.hpp"

namespace Engine::detail {

enum class HttpKind { Get, Post, Download, Texture };

struct HttpState {
    // Written before the request is queued, then read by the worker.
    uint64_t id = 0;
    HttpKind kind = HttpKind::Get;
    std::string url;
    std::string path;  // downloads: the target file
    HttpOptions options;
    HttpForm form;

    std::atomic<bool> aborted{false};
    std::atomic<bool> complete{false};  // the whole answer arrived
    std::atomic<uint64_t> received{0};
    std::atomic<int64_t> total{-1};

    // Main thread only.
    bool finished = false;  // delivered or aborted
    std::function<void(HttpResponse&&)> callback;
};

// Main thread: drops the callback and tells the worker to stop the transfer.
void AbortRequest(const std::shared_ptr<HttpState>& state);

}  // namespace Engine::detail
