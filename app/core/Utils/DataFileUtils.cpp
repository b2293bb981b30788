#include "app/core/Utils/DataFileUtils.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.hpp"

namespace Tintora::Utils {

bool DataFileUtils::Write(const std::string& path, std::string_view text, bool& keepAside) {
    if (keepAside) {
        const std::string bad = BadPath(path);
        if (std::rename(path.c_str(), bad.c_str()) == 0) {
            Engine::LogWarning("Kept the damaged " + path + " as " + bad);
        } else if (errno != ENOENT) {
            // Overwriting now would lose what the damaged file still holds.
            Engine::LogError("Could not move the damaged " + path + " to " + bad + ": " + std::strerror(errno) +
                             "; not overwriting it");
            return false;
        }
        keepAside = false;
    }
    Engine::FileResult written = Engine::AtomicWrite(path, text);
    if (!written) {
        Engine::LogError("Could not save " + path + ": " + written.error + " (kept in memory, tried again at the next change)");
        return false;
    }
    return true;
}

}  // namespace Tintora::Utils
