/*
 * Creates the folders above a path and then hands the bytes to AtomicWrite; a folder that cannot
 * be made ends in a failed result before anything is written.
 */
#include "engine/content/ContentFiles.hpp"

#include <filesystem>
#include <system_error>

namespace Engine {

FileResult WriteFileMakingFolders(const std::string& path, std::string_view bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return {false, "cannot make the folder " + folder.string() + ": " + ec.message()};
    return AtomicWrite(path, bytes);
}

}  // namespace Engine
