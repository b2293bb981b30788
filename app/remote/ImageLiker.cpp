/*
 * Sends one request about a publication and then destroys the scene object that carries it. A
 * caller chains Initialize, the setters and then Rate or GetRateInfo, since the ids are checked
 * and sent at that moment. Whether the request succeeds, fails or is refused for a bad id, the
 * matching action runs first and Finish follows. One liker therefore serves one request, and its
 * pointer must not be used after the answer.
 */
#include "app/remote/ImageLiker.hpp"

#include "app/core/Utils/Pathes.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/Url.hpp"
#include "engine/routine/MainThread.hpp"

using Tintora::Remote::CommunityEndpoint;

const std::string& ImageLiker::DATA() {
    // Initialised once for the whole run, so later changes to the settings do not alter the
    // segment.
    static const std::string data = CommunityEndpoint::Settings().dataSegment;
    return data;
}

ImageLiker* ImageLiker::Initialize() {
    Engine::GameObject* go = Engine::GameObject::Create("ImageLiker");
    return go->AddComponent<ImageLiker>();
}

std::string ImageLiker::CreateMD5Key(const std::string& inputKey) { return Engine::Md5Hex(inputKey); }

ImageLiker* ImageLiker::SetPictureId(int categoryId, const std::string& picName) {
    // The id is only stored here; its check waits until the request is made.
    _pictureId = Tintora::Utils::Pathes::GetPictureId(categoryId, picName);
    return this;
}

ImageLiker* ImageLiker::SetPictureId(const std::string& pictureId) {
    _pictureId = pictureId;
    return this;
}

ImageLiker* ImageLiker::SetFileName(const std::string& name) {
    _fileName = name;
    return this;
}

ImageLiker* ImageLiker::OnSuccess(TextAction action) {
    // Replaces an action set earlier. It is read when the answer arrives, not when the request is
    // sent.
    onSuccess = std::move(action);
    return this;
}

ImageLiker* ImageLiker::OnError(TextAction action) {
    onError = std::move(action);
    return this;
}

void ImageLiker::ParseRateInfo(const std::string& text, int& likes, int& dislikes) {
    // "12|3" gives 12 likes and 3 dislikes. Without a bar, the whole text is the likes field and
    // dislikes keeps the value the caller passed in.
    const size_t bar = text.find('|');
    auto parse = [](std::string field) {
        // Trailing line ends and spaces are cut before parsing, so an answer that closes with a
        // newline still yields its second count.
        while (!field.empty() && (field.back() == '\n' || field.back() == '\r' || field.back() == ' '))
            field.pop_back();
        while (!field.empty() && field.front() == ' ') field.erase(field.begin());
        const int v = Tintora::Remote::UploadedFile::ParseCount(field);
        // The unknown marker becomes 0 here, so callers of this function do not receive it as a
        // count.
        return v == Tintora::Remote::UploadedFile::UnknownLikes ? 0 : v;
    };
    likes = parse(text.substr(0, bar));
    if (bar != std::string::npos) dislikes = parse(text.substr(bar + 1));
}

void ImageLiker::FailLater(const std::string& error) {
    Engine::LogError("Error While Sending: " + error);
    // Deferred so that the chained call returns before the action runs and the object is
    // destroyed. The Ref covers a liker that is destroyed before its turn comes.
    Engine::MainThread::Post([self = Engine::Ref<ImageLiker>(this), error] {
        if (!self) return;
        if (self->onError) self->onError(error);
        self->Finish();
    });
}

void ImageLiker::Rate(bool isLike) {
    // An id that was never set is empty and fails this check, so nothing is sent without a
    // picture.
    if (!CommunityEndpoint::IsValidId(_pictureId) || !CommunityEndpoint::IsValidId(_fileName))
        return FailLater("not a valid publication: " + _pictureId + " / " + _fileName);
    Engine::HttpForm form;
    // The field's name tells a like from a dislike; the publication's file name travels with it,
    // and the picture id follows as a field of its own.
    form.AddFile(isLike ? "likeimage" : "dislikeimage", "", _fileName, "text/txt");
    // Rating takes the digest of the write key, while GetRateInfo uses that of the read key.
    form.AddField("secret_key", CommunityEndpoint::WriteDigest());
    form.AddField("picture_id", _pictureId);
    Engine::HttpOptions options;
    // With timeout at 0 and likeTimeout at 5, the request and its connection each get 5 seconds.
    options.timeoutSeconds = timeout > 0 ? timeout : CommunityEndpoint::Settings().likeTimeout;
    options.connectTimeoutSeconds = options.timeoutSeconds;
    const std::string url = Engine::MakeUrl(CommunityEndpoint::Host(), "/" + DATA() + "/uploader/liker.php");
    request_ = Engine::Http::Post(
        url, std::move(form),
        [self = Engine::Ref<ImageLiker>(this)](Engine::HttpResponse&& r) {
            if (!self) return;
            // The handle is cleared before the actions run, so the OnDestroy that follows has
            // nothing to abort.
            self->request_ = {};
            if (r.ok()) {
                Engine::LogWarning("Received: " + r.body);
                // Recorded before onSuccess, so an action that looks the pair up comes after the
                // record. The hook may be unset, and calling an empty std::function would throw.
                if (Tintora::Remote::CommunityRecords::addRatedImage)
                    Tintora::Remote::CommunityRecords::addRatedImage(self->_pictureId, self->_fileName);
                // A rating has no result to pass on, so the text is empty; GetRateInfo hands over
                // the answer's body here instead.
                if (self->onSuccess) self->onSuccess("");
            } else {
                Engine::LogError("Error While Sending: " + r.error);
                if (self->onError) self->onError(r.error);
            }
            self->Finish();
        },
        options);
}

void ImageLiker::GetRateInfo() {
    if (!CommunityEndpoint::IsValidId(_pictureId) || !CommunityEndpoint::IsValidId(_fileName))
        return FailLater("not a valid publication: " + _pictureId + " / " + _fileName);
    Engine::HttpOptions options;
    options.timeoutSeconds = timeout > 0 ? timeout : CommunityEndpoint::Settings().likeTimeout;
    options.connectTimeoutSeconds = options.timeoutSeconds;
    // The expected answer is just two numbers and a bar, so a small limit is enough.
    options.maxBodyBytes = 4096;
    const std::string url = Engine::MakeUrl(
        CommunityEndpoint::Host(), "/" + DATA() + "/uploader/liker.php?pic_id=" + Engine::EscapeURL(_pictureId) +
                                       "&file_name=" + Engine::EscapeURL(_fileName) +
                                       "&secret_key=" + CommunityEndpoint::ReadDigest());
    request_ = Engine::Http::Get(
        url,
        [self = Engine::Ref<ImageLiker>(this)](Engine::HttpResponse&& r) {
            if (!self) return;
            self->request_ = {};
            if (r.ok()) {
                // The body goes out unparsed; ParseRateInfo turns it into counts.
                if (self->onSuccess) self->onSuccess(r.body);
            } else {
                Engine::LogError("Error While Sending: " + r.error);
                if (self->onError) self->onError(r.error);
            }
            self->Finish();
        },
        options);
}

void ImageLiker::Finish() {
    // Destroys the whole scene object, not just this component, so nothing else should be kept on
    // it.
    if (Engine::GameObject* go = gameObject()) Engine::Destroy(go);
}

void ImageLiker::OnDestroy() {
    // Reached with a live request only when the object is destroyed from outside before the
    // answer, for instance with its scene.
    if (request_ && !request_.isDone()) request_.Abort();
}
