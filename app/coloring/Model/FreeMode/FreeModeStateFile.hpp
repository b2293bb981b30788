#pragma once
// The free-mode state file of a picture (its path comes from Pathes): the record's JSON text
// without indentation.
#include <optional>
#include <string>

#include "app/coloring/Model/FreeMode/FreeModePreservationData.hpp"
#include "engine/storage/FileIO.hpp"

namespace Tintora::Coloring {

class FreeModeStateFile {
public:
    static std::string ToText(const FreeModePreservationData& data);
    // Creates the folder and replaces the file whole and atomically; a failure is logged.
    static Engine::FileResult Save(const std::string& path, const FreeModePreservationData& data);
    // None when there is no file. A file that cannot be used (does not parse, or its indices
    // point nowhere) is renamed to path + ".bad" and logged: the picture then opens fresh. A file
    // that exists but cannot be read is left as it is and logged; `unreadable` is then set, and
    // the caller must not write over it.
    static std::optional<FreeModePreservationData> Load(const std::string& path, bool* unreadable = nullptr);
};

}  // namespace Tintora::Coloring
