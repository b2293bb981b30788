#pragma once
// Whole-file writes into folders that may not exist yet (cache subfolders, a catalogue's folder).
#include <string>
#include <string_view>

#include "engine/storage/FileIO.hpp"

namespace Engine {

// Makes the missing folders above `path`, then writes it atomically.
FileResult WriteFileMakingFolders(const std::string& path, std::string_view bytes);

}  // namespace Engine
