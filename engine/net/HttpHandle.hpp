#pragma once
// The caller's view of a request in flight: its progress, and Abort. Copies share the request.
// Dropping every handle does not stop the request; its callback still arrives.
#include <cstdint>
#include <memory>

namespace Engine {

namespace detail {
struct HttpState;
}

class HttpHandle {
public:
    HttpHandle() = default;

    // Main thread. From here on the request's callback is never invoked; it is released at once.
    void Abort();

    bool isDone() const;     // delivered or aborted
    bool isAborted() const;  // aborted by its owner or by Http::Shutdown
    uint64_t receivedBytes() const;
    int64_t totalBytes() const;  // -1 while unknown
    float progress() const;      // 0..1; 1 once the whole answer arrived
    explicit operator bool() const { return state_ != nullptr; }

private:
    friend class Http;
    explicit HttpHandle(std::shared_ptr<detail::HttpState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::HttpState> state_;
};

}  // namespace Engine
