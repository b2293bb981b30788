#pragma once
// Fetches community image lists: random, the top list, other users' versions of one picture
// and one publication with its current likes. Any number of requests may run at once; each
// ends in exactly one of its two actions, unless the loader is destroyed first.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/remote/UploadedData.hpp"
#include "engine/core/Component.hpp"
#include "engine/net/HttpHandle.hpp"

namespace Tintora::Remote {

class CommunityImagesLoader : public Engine::Component {
    ENGINE_COMPONENT(CommunityImagesLoader)
public:
    using OnLoaded = std::function<void(UploadedData)>;
    using OnError = std::function<void(const std::string&)>;

    static constexpr const char* TAG = "[Community] ";

    // Seconds of every list request; 0 or less takes the setting.
    int timeout = 0;
    // The data path segment; empty takes the setting.
    std::string data;
    const std::string& DATA() const;

    void DownloadRandomCommunityImages(OnLoaded onLoaded, OnError onError = {});
    void DownloadTopListImages(OnLoaded onLoaded, OnError onError = {});
    void DownloadCommunityImagesByPictureId(int categoryId, const std::string& picName, OnLoaded onLoaded,
                                            OnError onError = {});
    void DownloadCommunityImagesByPictureId(const std::string& pictureId, OnLoaded onLoaded, OnError onError = {});
    void DownloadSingleImage(const std::string& picId, const std::string& fileName, OnLoaded onLoaded,
                             OnError onError = {});

    // The query of each list, as sent after the base address (tests).
    static std::string RandomQuery();
    static std::string TopListQuery();
    static std::string ByPictureIdQuery(const std::string& pictureId);
    static std::string SingleQuery(const std::string& picId, const std::string& fileName);

    // Requests sent and not answered yet.
    int pendingCount() const;

protected:
    void OnDestroy() override;

private:
    void Request(const std::string& logLine, const std::string& query, OnLoaded onLoaded, OnError onError);
    void Fail(const std::string& error, OnError onError);

    std::vector<Engine::HttpHandle> requests_;
};

}  // namespace Tintora::Remote
