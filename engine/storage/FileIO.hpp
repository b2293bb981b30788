#pragma once
// Whole-file reads and atomic whole-file writes. Errors come back as text, never as exceptions.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct FileResult {
    bool ok = false;
    std::string error;  // set when !ok: names the file and the reason
    explicit operator bool() const { return ok; }
};

struct FileData {
    std::optional<std::string> bytes;  // set on success
    bool notFound = false;             // the file does not exist (error is set too)
    std::string error;
    explicit operator bool() const { return bytes.has_value(); }
};

// How far a write has gone when it returns. Either way the file is replaced whole by a rename,
// so a reader finds the old content or the new, never a mix.
enum class WriteDurability {
    Synced,    // file and folder are on disk: what the user's own saves need
    Replaced,  // left to the system's write-back: for files a tool can make again from its sources
};

// Writes a temporary file beside `path`, syncs it (when Synced) and renames it over `path`, then
// syncs the folder. On failure the old file is untouched and no temporary file is left behind.
FileResult AtomicWrite(const std::string& path, std::string_view bytes,
                       WriteDurability durability = WriteDurability::Synced);

FileData ReadFile(const std::string& path);

}  // namespace Engine
