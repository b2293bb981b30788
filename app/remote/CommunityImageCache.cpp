/*
 * Maps a publication to its file on the device and fills that file, either from an image in memory
 * or from another file. PathFor is the gate: it gives empty text for names it refuses, and Exists,
 * WriteAsync and CopyInto take an empty path as nothing to do, so callers can pass its result
 * straight on.
 */
#include "app/remote/CommunityImageCache.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/Utils/Pathes.hpp"
#include "app/remote/UploadedFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"

namespace Tintora::Remote {

bool CommunityImageCache::IsSafeSegment(std::string_view segment) {
    // Refusing a leading dot rules out "." and "..", and the character list has no slash or
    // backslash, so a segment cannot lead to another folder. A dot further in passes, as in
    // "a.png".
    if (segment.empty() || segment.size() > 128 || segment.front() == '.') return false;
    return std::all_of(segment.begin(), segment.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::string CommunityImageCache::PathFor(const std::string& pictureId, const std::string& fileName) {
    if (!IsSafeSegment(pictureId) || !IsSafeSegment(fileName)) return {};
    return Utils::Pathes::GetPathToCachedCommunityImage(pictureId, fileName);
}

std::string CommunityImageCache::PathForUrl(const std::string& url) {
    return PathFor(UploadedFile::PictureIdOf(url), UploadedFile::FileNameOf(url, false));
}

bool CommunityImageCache::Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload answers false on a file system error instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void CommunityImageCache::WriteAsync(const std::string& path, Engine::Image image) {
    if (path.empty()) return;
    // The path is copied into the callback because the encoding may outlast the caller's string.
    Engine::Png::EncodeAsync(std::move(image), [path](std::string png) {
        if (png.empty()) return;
        std::error_code ec;
        // The folder error is not looked at; the result of the write below decides whether a
        // warning is logged.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (Engine::FileResult w = Engine::AtomicWrite(path, png); !w)
            Engine::LogWarning("Community image not cached: " + w.error);
    });
}

bool CommunityImageCache::CopyInto(const std::string& source, const std::string& path) {
    if (path.empty()) return false;
    Engine::FileData data = Engine::ReadFile(source);
    // An empty source counts as unreadable, so no empty file enters the cache.
    if (!data || data.bytes->empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return static_cast<bool>(Engine::AtomicWrite(path, *data.bytes));
}

}  // namespace Tintora::Remote
