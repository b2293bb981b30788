#pragma once
// One upload of a finished picture. The uploader lives on a scene object of its own that goes
// at the end of the frame in which the upload ended.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/net/HttpHandle.hpp"

namespace Tintora::Remote {

class ImageUploader : public Engine::Component {
    ENGINE_COMPONENT(ImageUploader)
public:
    using Action = std::function<void()>;

    static const std::string& DATA();

    std::string _url;
    std::string _textureBytes;
    std::string _fieldName = "myimage";
    std::string _fileName;
    std::string _pictureId;
    Action onError;
    Action OnCompleteAction;
    // Seconds; 0 or less takes the setting.
    int timeout = 0;
    // The stored image's address of a successful upload.
    std::string answeredUrl;

    static ImageUploader* Initialize();
    static std::string CreateMD5Key(const std::string& inputKey);

    ImageUploader* SetPictureId(int categoryId, const std::string& picName);
    ImageUploader* SetBytes(std::string bytes);
    ImageUploader* SetFieldName(const std::string& name);
    ImageUploader* OnComplete(Action action);
    ImageUploader* OnError(Action action);

    // Sends the picture as the current user's; the answer must be the stored image's address.
    void Upload();

    // Whether an upload answer names the stored image of this picture and user: an http(s)
    // address whose "_color" segment is the picture id and whose ".png" segment is the user's.
    static bool IsUploadAnswer(const std::string& body, const std::string& pictureId, const std::string& userId);

protected:
    void OnDestroy() override;

private:
    void Fail(const std::string& error);

    Engine::HttpHandle request_;
    bool ended_ = false;
};

}  // namespace Tintora::Remote
