/*
 * Replaces a record's file in three steps: a guard marked unreadable stops the write, a damaged
 * file is renamed aside, and then the new text is written atomically. The guard carries this state
 * from call to call.
 */
#include "app/core/Utils/DataFileUtils.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.hpp"

namespace Tintora::Utils {

bool DataFileUtils::Write(const std::string& path, std::string_view text, DataFileGuard& guard) {
    if (guard.unreadable) {
        if (!guard.reportedBlocked)
            Engine::LogError(path + " could not be read; it is not written over, changes are kept in memory");
        guard.reportedBlocked = true;
        return false;
    }
    if (guard.keepAside) {
        const std::string bad = BadPath(path);
        // ENOENT passes as success, because without an old file there is nothing to keep aside.
        if (std::rename(path.c_str(), bad.c_str()) == 0) {
            Engine::LogWarning("Kept the damaged " + path + " as " + bad);
        } else if (errno != ENOENT) {
            // Overwriting now would lose what the damaged file still holds.
            Engine::LogError("Could not move the damaged " + path + " to " + bad + ": " + std::strerror(errno) +
                             "; not overwriting it");
            return false;
        }
        // Cleared only once the old file is out of the way; left set, the next write would move
        // the good file to the ".bad" name.
        guard.keepAside = false;
    }
    Engine::FileResult written = Engine::AtomicWrite(path, text);
    if (!written) {
        Engine::LogError("Could not save " + path + ": " + written.error +
                         " (kept in memory, tried again at the next change)");
        return false;
    }
    return true;
}

}  // namespace Tintora::Utils
