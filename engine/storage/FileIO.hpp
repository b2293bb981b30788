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

// Writes a temporary file beside `path`, syncs it and renames it over `path`, then syncs the
// folder. On failure the old file is untouched and no temporary file is left behind.
FileResult AtomicWrite(const std::string& path, std::string_view bytes);

FileData ReadFile(const std::string& path);

}  // namespace Engine
