#pragma once
// A download of one key into the content cache, as its caller watches it: progress for a bar,
// and the task to await (co_await download.task()) or to Then. Copies share the download; a
// second Download of a key in flight gives the same one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/HttpHandle.hpp"
#include "engine/routine/Task.hpp"

namespace Engine {

namespace detail {
struct DownloadState {
    std::string key;
    uint64_t size = 0;  // what the catalogue says
    HttpHandle http;
    Task<void> task;
};
}  // namespace detail

class ContentDownload {
public:
    ContentDownload() = default;

    const std::string& key() const;
    // Succeeds once the verified copy is in the cache; an empty download's task fails at once.
    const Task<void>& task() const;
    bool isDone() const;
    // 0..1 against the catalogue's size; 1 only once the download succeeded.
    float progress() const;
    uint64_t downloadedBytes() const;
    uint64_t totalBytes() const;

private:
    friend class ContentService;
    explicit ContentDownload(std::shared_ptr<detail::DownloadState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::DownloadState> state_;
};

}  // namespace Engine
