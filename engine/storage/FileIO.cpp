/*
 * Replaces files whole and reads them whole through POSIX descriptors, turning errno into message
 * text. A write goes to a temporary file that is renamed over the target as the last step that can
 * fail, so each earlier failure leaves the old content in place.
 */
#include "engine/storage/FileIO.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Engine {
namespace {
std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

FileResult Fail(const std::string& path, const char* step, int err) {
    return {false, "cannot write '" + path + "': " + step + ": " + Reason(err)};
}

// A write may accept only part of the bytes, so this advances and repeats until none are left; an
// interrupted call is simply retried.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

FileResult AtomicWrite(const std::string& path, std::string_view bytes, WriteDurability durability) {
    namespace fs = std::filesystem;
    fs::path target(path);
    // A path ending in a slash has no file name and is refused here.
    if (target.filename().empty()) return {false, "cannot write '" + path + "': not a file name"};
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";

    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    std::string pattern = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Fail(path, "cannot create a temporary file", errno);
    const std::string tempPath(temp.data());

    auto abandon = [&](const char* step) {
        // The reason must be read first, before close and unlink can change errno.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        return Fail(path, step, err);
    };
    // mkostemp creates the file readable by its owner alone; fchmod sets the final mode regardless
    // of the umask.
    if (::fchmod(fd, 0644) != 0) return abandon("cannot set permissions");
    if (!WriteAll(fd, bytes)) return abandon("write failed");
    const bool sync = durability == WriteDurability::Synced;
    // Syncing before the rename keeps a crash from leaving the new name on content that never
    // reached the disk.
    if (sync && ::fsync(fd) != 0) return abandon("fsync failed");
    int closed = ::close(fd);
    // Marks the descriptor as closed so that abandon does not close it a second time.
    fd = -1;
    if (closed != 0) return abandon("close failed");
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return abandon("rename failed");
    if (!sync) return {true, {}};

    // Makes the rename itself durable. Some file systems refuse fsync on folders; the new
    // content is in place either way, so that is not reported.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {true, {}};
}

FileData ReadFile(const std::string& path) {
    FileData result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.notFound = errno == ENOENT;
        result.error = "cannot read '" + path + "': " + Reason(errno);
        return result;
    }
    std::string bytes;
    struct stat st {};
    // The size is only a hint for the allocation; the loop below reads to the end even if the file
    // has grown.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = "cannot read '" + path + "': " + Reason(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // Set only after a clean end of file, so a failed read never hands out partial content; an
    // empty file gives an empty string, which still counts as success.
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace Engine
