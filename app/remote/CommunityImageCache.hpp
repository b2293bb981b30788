#pragma once
// The on-device copies of community images: "CommunityImages/<picture id>/<file name>.png" in
// the data folder. The two names come from server addresses, so only plain ones make a path.
#include <string>
#include <string_view>

#include "engine/render/Image.hpp"

namespace Tintora::Remote {

class CommunityImageCache {
public:
    // Letters, digits, '_', '-' and '.', not starting with '.'; at most 128 bytes.
    static bool IsSafeSegment(std::string_view segment);
    // The cache file for a publication, or empty text when either name is not safe.
    static std::string PathFor(const std::string& pictureId, const std::string& fileName);
    // The same from a publication's address (its "_color" and ".png" segments).
    static std::string PathForUrl(const std::string& url);
    static bool Exists(const std::string& path);
    // Encodes off the main thread and writes the file whole, making the folders.
    static void WriteAsync(const std::string& path, Engine::Image image);
    // Copies a file whole into the cache path; false when it cannot be read or written.
    static bool CopyInto(const std::string& source, const std::string& path);
};

}  // namespace Tintora::Remote
