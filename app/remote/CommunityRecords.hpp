#pragma once
// The app object's community bookkeeping as the clients and dialogs reach it: the app object,
// which lives in a layer above, plugs its lists in when it wakes. Unset, nothing is recorded
// and nothing counts as rated or published.
#include <functional>
#include <string>

namespace Tintora::Remote {

class CommunityRecords {
public:
    static inline std::function<void(const std::string& pictureId, const std::string& fileName)> addRatedImage;
    static inline std::function<void(const std::string& url)> addPublishedImage;
    static inline std::function<bool(const std::string& pictureId, const std::string& fileName)> wasRated;
    static inline std::function<bool(const std::string& pictureId)> wasPublished;

    static bool WasRated(const std::string& pictureId, const std::string& fileName) {
        return wasRated && wasRated(pictureId, fileName);
    }
    static bool WasPublished(const std::string& pictureId) { return wasPublished && wasPublished(pictureId); }
    static void Clear() {
        addRatedImage = nullptr;
        addPublishedImage = nullptr;
        wasRated = nullptr;
        wasPublished = nullptr;
    }
};

}  // namespace Tintora::Remote
