#pragma once
// Reading and writing the app's JSON records so that nothing saved is ever lost: a file that does
// not parse is moved aside as name + ".bad" before it is first overwritten, and every write is
// whole and atomic.
#include <string>
#include <string_view>

#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Utils {

enum class DataFileState {
    Missing,  // no file
    Loaded,   // the record was read
    Empty,    // empty text or an empty record: nothing to read, nothing to keep
    Damaged,  // unreadable or not the record's shape; `error` says why
};

class DataFileUtils {
public:
    template <class T>
    static DataFileState Read(const std::string& path, T& record, std::string& error) {
        Engine::FileData file = Engine::ReadFile(path);
        if (!file) {
            if (file.notFound) return DataFileState::Missing;
            error = file.error;
            return DataFileState::Damaged;
        }
        Engine::ParseResult parsed = Engine::FromJsonString(*file.bytes, record);
        switch (parsed.status) {
            case Engine::ParseStatus::Ok: return DataFileState::Loaded;
            case Engine::ParseStatus::Empty: return DataFileState::Empty;
            case Engine::ParseStatus::ParseError: break;
        }
        error = parsed.error;
        return DataFileState::Damaged;
    }

    // When `keepAside` is set, first moves the old file to path + ".bad" (and clears the flag).
    // Failures are logged; false means the file on disk is not the given text.
    static bool Write(const std::string& path, std::string_view text, bool& keepAside);

    static std::string BadPath(const std::string& path) { return path + ".bad"; }
};

}  // namespace Tintora::Utils
