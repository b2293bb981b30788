#pragma once
// The app object's community bookkeeping as the clients reach it: the app object, which lives
// in a layer above, plugs its lists in when it wakes.
#include <functional>
#include <string>

namespace Tintora::Remote {

class CommunityRecords {
public:
    static inline std::function<void(const std::string& pictureId, const std::string& fileName)> addRatedImage;
    static inline std::function<void(const std::string& url)> addPublishedImage;
};

}  // namespace Tintora::Remote
