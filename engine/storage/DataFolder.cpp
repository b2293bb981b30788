/*
 * Picks the folder for persistent data, proves it usable and publishes its path to Application.
 * Resolve only computes a path from the override, the environment or the password database, and
 * reports failure as an empty string. Prepare builds on it, creating the folder and writing a
 * probe file, and sets the application's path only after both succeed.
 */
#include "engine/storage/DataFolder.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.hpp"

namespace Engine {
namespace fs = std::filesystem;

namespace {
std::string HomeFolder() {
    // An empty HOME counts as unset and falls through to the user's password entry.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    passwd pw{};
    passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return {};
}

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }
}  // namespace

std::string DataFolder::Resolve(const std::optional<std::string>& overrideDir) {
    fs::path dir;
    if (overrideDir) {
        // An override that is present but empty does not fall back to the default folder.
        if (overrideDir->empty()) return {};
        dir = *overrideDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        dir = fs::path(xdg) / "tintora";
    } else {
        std::string home = HomeFolder();
        if (home.empty()) return {};
        dir = fs::path(home) / ".local" / "share" / "tintora";
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    // If the absolute path cannot be computed, the path as given is normalised instead;
    // "/srv/a/../b" becomes "/srv/b".
    return (ec ? dir : absolute).lexically_normal().string();
}

DataFolderResult DataFolder::Prepare(const std::optional<std::string>& overrideDir) {
    DataFolderResult result;
    result.path = Resolve(overrideDir);
    if (result.path.empty()) {
        result.error = overrideDir ? "the data folder given with --data-dir is empty"
                                   : "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set";
        return result;
    }
    // lexically_normal keeps a trailing separator; drop it so file names join cleanly.
    if (result.path.size() > 1 && result.path.back() == '/') result.path.pop_back();

    std::error_code ec;
    fs::create_directories(result.path, ec);
    if (ec || !fs::is_directory(result.path)) {
        result.error =
            "cannot create the data folder '" + result.path + "': " + (ec ? ec.message() : std::string("not a folder"));
        return result;
    }

    // The process id keeps two instances starting together from using the same probe file.
    std::string probe = result.path + "/.write-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::write(fd, "x", 1) == 1;
    // Saved at once, since the close and unlink below may overwrite errno.
    int err = errno;
    // A failed close counts only after a successful write, so an earlier error keeps its own
    // reason.
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (fd >= 0) ::unlink(probe.c_str());
    if (!written) {
        result.error = "cannot write in the data folder '" + result.path + "': " + Reason(err);
        return result;
    }

    result.ok = true;
    Application::SetPersistentDataPath(result.path);
    return result;
}

}  // namespace Engine
