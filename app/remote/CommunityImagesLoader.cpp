/*
 * Builds the query for each kind of list, sends it and hands the parsed answer to the caller. The
 * public downloads check their ids where they take any, then meet in Request, or in Fail when an
 * id is refused. Request keeps a handle for each transfer in requests_, which pendingCount reads
 * and OnDestroy uses to abort what still runs. Callbacks hold an Engine::Ref to the loader and do
 * nothing once it is gone.
 */
#include "app/remote/CommunityImagesLoader.hpp"

#include <algorithm>

#include "app/core/Utils/Pathes.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/Url.hpp"
#include "engine/routine/MainThread.hpp"

namespace Tintora::Remote {

const std::string& CommunityImagesLoader::DATA() const {
    // Looked up on each call, so a change to the member or the settings applies from the next
    // request on.
    return data.empty() ? CommunityEndpoint::Settings().dataSegment : data;
}

std::string CommunityImagesLoader::RandomQuery() {
    return "/uploader/?get_by=random&secret_key=" + CommunityEndpoint::ReadDigest();
}

std::string CommunityImagesLoader::TopListQuery() {
    return "/uploader/?get_by=top_list&secret_key=" + CommunityEndpoint::ReadDigest();
}

std::string CommunityImagesLoader::ByPictureIdQuery(const std::string& pictureId) {
    // The id is escaped although the download checks it first, because this query can also be
    // built directly with any text.
    return "/uploader/?get_by=picture_id&pic_id=" + Engine::EscapeURL(pictureId) +
           "&secret_key=" + CommunityEndpoint::ReadDigest();
}

std::string CommunityImagesLoader::SingleQuery(const std::string& picId, const std::string& fileName) {
    return "/uploader/?get_by=single&pic_id=" + Engine::EscapeURL(picId) + "&file_name=" + Engine::EscapeURL(fileName) +
           "&secret_key=" + CommunityEndpoint::ReadDigest();
}

void CommunityImagesLoader::DownloadRandomCommunityImages(OnLoaded onLoaded, OnError onError) {
    Request("Download random 60 images into Menu Community category.", RandomQuery(), std::move(onLoaded),
            std::move(onError));
}

void CommunityImagesLoader::DownloadTopListImages(OnLoaded onLoaded, OnError onError) {
    Request("Download top list images.", TopListQuery(), std::move(onLoaded), std::move(onError));
}

void CommunityImagesLoader::DownloadCommunityImagesByPictureId(int categoryId, const std::string& picName,
                                                               OnLoaded onLoaded, OnError onError) {
    // Only turns category and name into an id; the overload below checks it, so a bad name ends in
    // onError too.
    DownloadCommunityImagesByPictureId(Utils::Pathes::GetPictureId(categoryId, picName), std::move(onLoaded),
                                       std::move(onError));
}

void CommunityImagesLoader::DownloadCommunityImagesByPictureId(const std::string& pictureId, OnLoaded onLoaded,
                                                               OnError onError) {
    if (!CommunityEndpoint::IsValidId(pictureId))
        return Fail("not a valid picture id: " + pictureId, std::move(onError));
    Request("Download random 10 images by picture id: " + pictureId, ByPictureIdQuery(pictureId), std::move(onLoaded),
            std::move(onError));
}

void CommunityImagesLoader::DownloadSingleImage(const std::string& picId, const std::string& fileName,
                                                OnLoaded onLoaded, OnError onError) {
    // The file name must pass the same test as the id, which allows no dot, so a name with an
    // extension is refused here.
    if (!CommunityEndpoint::IsValidId(picId) || !CommunityEndpoint::IsValidId(fileName))
        return Fail("not a valid publication: " + picId + " / " + fileName, std::move(onError));
    Request("Download single image: " + picId, SingleQuery(picId, fileName), std::move(onLoaded), std::move(onError));
}

int CommunityImagesLoader::pendingCount() const {
    // Handles of finished requests stay in the list until the next Request, so the size of the
    // list would count too many.
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [](const Engine::HttpHandle& h) { return h && !h.isDone(); }));
}

void CommunityImagesLoader::Fail(const std::string& error, OnError onError) {
    Engine::LogError(std::string("Error download community images: ") + error);
    // Callers expect their answer later, as for a request that went out.
    Engine::MainThread::Post([self = Engine::Ref<CommunityImagesLoader>(this), error, onError = std::move(onError)] {
        if (self && onError) onError(error);
    });
}

void CommunityImagesLoader::Request(const std::string& logLine, const std::string& query, OnLoaded onLoaded,
                                    OnError onError) {
    Engine::Log(std::string(TAG) + logLine);
    std::string tail = "/" + DATA() + query;
    const std::string url = Engine::MakeUrl(CommunityEndpoint::Host(), tail);
    Engine::HttpOptions options;
    // One value limits both the connection and the whole request. With timeout at 0 and
    // listTimeout at 4, both get 4 seconds.
    const int seconds = timeout > 0 ? timeout : CommunityEndpoint::Settings().listTimeout;
    options.timeoutSeconds = seconds;
    options.connectTimeoutSeconds = seconds;
    // 4 shifted left by 20 bits is 4,194,304 bytes, the largest list body accepted.
    options.maxBodyBytes = 4ull << 20;
    // Finished handles are dropped here, before the new one is added, which keeps the list from
    // growing with every request.
    std::erase_if(requests_, [](const Engine::HttpHandle& h) { return !h || h.isDone(); });
    requests_.push_back(Engine::Http::Get(
        url,
        [self = Engine::Ref<CommunityImagesLoader>(this), onLoaded = std::move(onLoaded),
         onError = std::move(onError)](Engine::HttpResponse&& r) {
            // The loader may have been destroyed while the request ran; neither action is called
            // then.
            if (!self) return;
            // Starts as the transport's error and is also handed to Parse, so both kinds of
            // failure leave through the same lines at the end.
            std::string error = r.error;
            if (r.ok()) {
                UploadedData parsed;
                // A setting of 0 or less becomes 1. Without this, a negative number would turn
                // into a huge size_t and lift the limit.
                const int cap = std::max(1, CommunityEndpoint::Settings().maxListFiles);
                if (UploadedData::Parse(r.body, parsed, error, static_cast<size_t>(cap))) {
                    Engine::Log(std::string(TAG) + "Success download community images; Count - " +
                                std::to_string(parsed.files.size()));
                    if (onLoaded) onLoaded(std::move(parsed));
                    // Leaving here keeps a successful answer from running on into the error path.
                    return;
                }
            }
            Engine::LogError("Error download community images: " + error);
            if (onError) onError(error);
        },
        options));
}

void CommunityImagesLoader::OnDestroy() {
    // Finished requests are skipped; only those still under way are aborted.
    for (Engine::HttpHandle& h : requests_)
        if (h && !h.isDone()) h.Abort();
    requests_.clear();
}

}  // namespace Tintora::Remote
