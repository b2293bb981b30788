#pragma once
// The persistent data folder: $XDG_DATA_HOME/tintora, else ~/.local/share/tintora, unless the
// command line names another one (--data-dir).
#include <optional>
#include <string>

namespace Engine {

struct DataFolderResult {
    bool ok = false;
    std::string path;   // absolute
    std::string error;  // set when !ok, ready to print
    explicit operator bool() const { return ok; }
};

class DataFolder {
public:
    // The folder that would be used; empty when no home folder can be found.
    static std::string Resolve(const std::optional<std::string>& overrideDir = std::nullopt);

    // Creates the folder, checks that a file can be written in it and makes it
    // Application::persistentDataPath().
    static DataFolderResult Prepare(const std::optional<std::string>& overrideDir = std::nullopt);
};

}  // namespace Engine
