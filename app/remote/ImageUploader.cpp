/*
 * Posts one image with its picture id and a digest to the community server and checks that the
 * answer is the address of that image. Callers chain the setters on the object from Initialize and
 * call Upload last, because Upload reads the fields they fill. Both ways out, Fail for input
 * refused before sending and the response callback, run a handler and then destroy the scene
 * object, so an ended uploader cannot be used again.
 */
#include "app/remote/ImageUploader.hpp"

#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/remote/UploadedFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/Url.hpp"
#include "engine/routine/MainThread.hpp"

namespace Tintora::Remote {

namespace {

// The early return matters: for blank text `first` is npos, and substr would throw on it. For "
// ab\n" first is 1 and last is 2, so two characters are kept.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// Read from the settings on the first call and kept for the life of the process, so a later change
// of the setting has no effect here.
const std::string& ImageUploader::DATA() {
    static const std::string data = CommunityEndpoint::Settings().dataSegment;
    return data;
}

// Each call makes a new scene object, which the uploader itself destroys when the upload ends.
ImageUploader* ImageUploader::Initialize() {
    Engine::GameObject* go = Engine::GameObject::Create("ImageUploader");
    return go->AddComponent<ImageUploader>();
}

std::string ImageUploader::CreateMD5Key(const std::string& inputKey) { return Engine::Md5Hex(inputKey); }

ImageUploader* ImageUploader::SetPictureId(int categoryId, const std::string& picName) {
    _pictureId = Utils::Pathes::GetPictureId(categoryId, picName);
    return this;
}

ImageUploader* ImageUploader::SetBytes(std::string bytes) {
    _textureBytes = std::move(bytes);
    return this;
}

ImageUploader* ImageUploader::SetFieldName(const std::string& name) {
    _fieldName = name;
    return this;
}

ImageUploader* ImageUploader::OnComplete(Action action) {
    OnCompleteAction = std::move(action);
    return this;
}

ImageUploader* ImageUploader::OnError(Action action) {
    onError = std::move(action);
    return this;
}

bool ImageUploader::IsUploadAnswer(const std::string& body, const std::string& pictureId, const std::string& userId) {
    const std::string url = Trimmed(body);
    if (!UploadedData::IsServerUrl(url)) return false;
    return UploadedFile::PictureIdOf(url) == pictureId && UploadedFile::FileNameOf(url, false) == userId + ".png";
}

void ImageUploader::Fail(const std::string& error) {
    Engine::LogError("Error While Sending: " + error);
    ended_ = true;
    // The handler and the destruction are posted instead of run inside Upload; the Ref is checked
    // because the uploader may be gone by then.
    Engine::MainThread::Post([self = Engine::Ref<ImageUploader>(this)] {
        if (!self) return;
        if (self->onError) self->onError();
        if (Engine::GameObject* go = self->gameObject()) Engine::Destroy(go);
    });
}

void ImageUploader::Upload() {
    if (request_ && !request_.isDone()) request_.Abort();
    request_ = {};
    ended_ = false;
    const std::string userId = Utils::GameSessionData::UserId();
    _fileName = userId + ".png";
    _url = Engine::MakeUrl(CommunityEndpoint::Host(), "/" + DATA() + "/uploader/");
    // The server refuses these; saying so here spares a request that cannot succeed.
    if (!CommunityEndpoint::IsValidId(_pictureId)) return Fail("not a valid picture id: " + _pictureId);
    if (!CommunityEndpoint::IsValidId(userId)) return Fail("not a valid user id: " + userId);
    if (_textureBytes.empty()) return Fail("no image to send");

    Engine::HttpForm form;
    form.AddFile(_fieldName, _textureBytes, _fileName, "image/png");
    form.AddField("secret_key", CommunityEndpoint::WriteDigest());
    form.AddField("picture_id", _pictureId);
    Engine::HttpOptions options;
    // A timeout of 30 is used as it is, while the default 0 falls back to the setting.
    options.timeoutSeconds = timeout > 0 ? timeout : CommunityEndpoint::Settings().uploadTimeout;
    // 65536 bytes are ample, as the expected answer is a single address.
    options.maxBodyBytes = 64 * 1024;
    request_ = Engine::Http::Post(
        _url, std::move(form),
        [self = Engine::Ref<ImageUploader>(this), pictureId = _pictureId, userId](Engine::HttpResponse&& r) {
            if (!self) return;
            // Dropped before the handlers run, so that OnDestroy does not find this finished
            // request.
            self->request_ = {};
            self->ended_ = true;
            if (r.ok() && IsUploadAnswer(r.body, pictureId, userId)) {
                // Stored before the completion handler, which takes no arguments and can read the
                // address from here.
                self->answeredUrl = Trimmed(r.body);
                Engine::Log("Image successfully published. Path: " + self->answeredUrl);
                if (CommunityRecords::addPublishedImage) CommunityRecords::addPublishedImage(self->answeredUrl);
                if (self->OnCompleteAction) self->OnCompleteAction();
            } else {
                Engine::LogError("Error While Sending: " +
                                 (r.ok() ? std::string("the answer is not this picture's address") : r.error));
                if (self->onError) self->onError();
            }
            if (Engine::GameObject* go = self->gameObject()) Engine::Destroy(go);
        },
        options);
}

void ImageUploader::OnDestroy() {
    if (request_ && !request_.isDone()) request_.Abort();
}

}  // namespace Tintora::Remote
