/*
 * Everything that gets opened ends in Launch, which starts the opener with the target as one
 * argument. Links pass IsAllowedUrl first, while folders and files go through OpenPath, which does
 * no scheme check. The opener's name is shared by all callers through Opener.
 */
#include "engine/services/Intents.hpp"

#include <cctype>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/ProcessLauncher.hpp"

namespace Engine {
namespace {

// A function-local static is built on first use, so the order of static initialisation does not
// matter.
std::string& Opener() {
    static std::string program = "xdg-open";
    return program;
}

bool Launch(const std::string& target) {
    std::string error;
    if (ProcessLauncher::Spawn(Opener(), {target}, error) < 0) {
        LogError("Intents: " + error);
        return false;
    }
    return true;
}

}  // namespace

bool Intents::IsAllowedUrl(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // The unsigned copy matters: where char is signed, UTF-8 bytes from 0x80 up would be
        // negative and fail the test for control characters.
        if (u < 0x20 || u == 0x7f) return false;
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme;
    // Lowercased for the comparison alone: "HTTPS:" passes as "https", and the link is handed on
    // as written.
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool Intents::OpenUrl(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        LogError("Intents: refused to open '" + std::string(url) + "': only http, https and mailto links are opened");
        return false;
    }
    // An accepted link begins with its scheme, so it cannot read as an option of the opener.
    return Launch(std::string(url));
}

bool Intents::OpenStorePage(std::string_view url) { return OpenUrl(url); }

bool Intents::OpenAppSettings() {
    const std::string& folder = Application::persistentDataPath();
    if (folder.empty()) {
        LogError("Intents: no data folder to open");
        return false;
    }
    return OpenPath(folder);
}

bool Intents::OpenPath(const std::string& path) {
    if (path.empty()) {
        LogError("Intents: no path to open");
        return false;
    }
    // A relative path that starts with '-' would read as an option of the opener.
    return Launch(path.front() == '-' ? "./" + path : path);
}

void Intents::SetOpenerProgram(std::string program) { Opener() = std::move(program); }

const std::string& Intents::openerProgram() { return Opener(); }

}  // namespace Engine
