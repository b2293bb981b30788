#pragma once
// Reading and writing the app's JSON records so that nothing saved is ever lost: a file that does
// not parse, or holds fields of the wrong type, is moved aside as name + ".bad" before it is
// first overwritten; a file that exists but cannot be read is never written over until it reads
// again; and every write is whole and atomic.
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Utils {

enum class DataFileState {
    Missing,     // no file
    Loaded,      // the record was read
    Empty,       // empty text or an empty record: nothing to read, nothing to keep
    Damaged,     // not the record's shape; `error` says why
    Unreadable,  // it exists but could not be read (permissions, an I/O error); `error` says why
};

// What a record knows of its file since it was read.
struct DataFileGuard {
    bool keepAside = false;   // damaged: move it to ".bad" before the first overwrite
    bool unreadable = false;  // could not be read: write nothing over it until it reads
    bool reportedBlocked = false;

    // Sets the flags for how the file was found; Loaded, Missing and Empty clear them.
    void Found(DataFileState state) {
        keepAside = state == DataFileState::Damaged;
        unreadable = state == DataFileState::Unreadable;
        reportedBlocked = false;
    }
};

class DataFileUtils {
public:
    template <class T>
    static DataFileState Read(const std::string& path, T& record, std::string& error) {
        Engine::FileData file = Engine::ReadFile(path);
        if (!file) {
            if (file.notFound) return DataFileState::Missing;
            error = file.error;
            return DataFileState::Unreadable;
        }
        Engine::ParseResult parsed = Engine::FromJsonStringStrict(*file.bytes, record);
        switch (parsed.status) {
            case Engine::ParseStatus::Ok: return DataFileState::Loaded;
            case Engine::ParseStatus::Empty: return DataFileState::Empty;
            case Engine::ParseStatus::ParseError: break;
        }
        error = parsed.error;
        return DataFileState::Damaged;
    }

    // Before writing over a file that could not be read: reads it again. While it still cannot
    // be read, false (logged once). Once it reads, `merge` gets what it holds, so that the write
    // that follows keeps it; a file that now turns out damaged is kept aside instead.
    template <class T, class Merge>
    static bool ReadBeforeOverwrite(const std::string& path, DataFileGuard& guard, Merge&& merge) {
        if (!guard.unreadable) return true;
        T onDisk;
        std::string error;
        const DataFileState state = Read(path, onDisk, error);
        if (state == DataFileState::Unreadable) {
            if (!guard.reportedBlocked)
                Engine::LogError(path + " still cannot be read (" + error +
                                 "); it is not written over, changes are kept in memory");
            guard.reportedBlocked = true;
            return false;
        }
        if (state == DataFileState::Loaded) merge(onDisk);
        if (state == DataFileState::Damaged) Engine::LogError(path + " reads again but is damaged: " + error);
        guard.Found(state);
        return true;
    }

    // When `keepAside` is set, first moves the old file to path + ".bad" (and clears the flag).
    // A guard whose file is unreadable writes nothing. Failures are logged; false means the file
    // on disk is not the given text.
    static bool Write(const std::string& path, std::string_view text, DataFileGuard& guard);

    static std::string BadPath(const std::string& path) { return path + ".bad"; }
};

}  // namespace Tintora::Utils
