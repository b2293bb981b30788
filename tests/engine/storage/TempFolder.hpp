/*
 * Gives storage tests a private directory, whole-file text helpers and a way to make writes fail
 * on demand. TempFolder and FileSizeLimit both tie their effect to an object's lifetime: the
 * constructor sets it up and the destructor undoes it, so copying is disabled to keep the undo
 * from running twice.
 */
#pragma once
// A fresh folder per test, removed afterwards; and a real write failure that also hits root.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace StorageTest {

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-storage-XXXXXX";
        // mkdtemp overwrites the trailing X characters in place, so it needs a writable,
        // null-terminated buffer.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        // Directory iteration order is unspecified, so sorting lets tests compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Caps the size of files this process may write (RLIMIT_FSIZE), so that writing past `bytes`
// fails with EFBIG even for root, on any file system.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ kills the process; ignoring it lets the oversized write return an
        // error.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        // The hard limit stays as it was, so the destructor can raise the soft limit again without
        // privileges.
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace StorageTest
