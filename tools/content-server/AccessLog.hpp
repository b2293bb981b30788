#pragma once
// One line per answered request, appended to a file: time, method, path, status and body size.
// Paths only: queries carry access digests. Lines are buffered and written out at least once a
// second and when the log closes.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace Tintora::Server {

class AccessLog {
public:
    AccessLog() = default;
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // Opens `path` for appending, creating it.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }

    void Write(std::string_view method, std::string_view path, int status, uint64_t bytes);
    void Flush();

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace Tintora::Server
