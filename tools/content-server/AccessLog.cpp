/*
 * Formats one text line per call and appends it to a file shared between threads. Open must
 * succeed before Write has any effect, and until then Write and Flush quietly do nothing. The
 * mutex guards the file handle and the failure flag, so lines from several threads do not mix.
 */
#include "tools/content-server/AccessLog.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.hpp"

namespace Tintora::Server {

AccessLog::~AccessLog() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
}

bool AccessLog::Open(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex_);
    if (file_) {
        error = "access log already open";
        return false;
    }
    // "a" keeps existing lines and "e" closes the descriptor on exec, so child programs do not
    // inherit it.
    file_ = std::fopen(path.c_str(), "ae");
    if (!file_) {
        error = "cannot open the access log " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void AccessLog::Write(std::string_view method, std::string_view path, int status, uint64_t bytes) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills a local struct, so this can run before the lock is taken.
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // A path is client text: control bytes would forge lines.
    std::string safePath;
    safePath.reserve(path.size());
    for (char c : path) {
        // Without the cast, bytes from 0x80 up could be negative and count as control bytes. A
        // newline, 0x0A, becomes "%0A".
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static constexpr char hex[] = "0123456789ABCDEF";
            safePath += '%';
            safePath += hex[u >> 4];
            safePath += hex[u & 15];
        } else {
            safePath += c;
        }
    }
    // The precision limits the method because a string_view need not end in a null byte.
    int n = std::fprintf(file_, "%s %.*s %s %d %llu\n", stamp, static_cast<int>(method.size()), method.data(),
                         safePath.c_str(), status, static_cast<unsigned long long>(bytes));
    // Only the first failure is reported, so a full disk does not flood the log.
    if (n < 0 && !failed_) {
        failed_ = true;
        Engine::LogError(std::string("[Server] cannot write the access log: ") + std::strerror(errno));
    }
}

void AccessLog::Flush() {
    std::lock_guard lock(mutex_);
    if (file_) std::fflush(file_);
}

}  // namespace Tintora::Server
