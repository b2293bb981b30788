#pragma once
// One like or dislike of a community publication, or the fetch of its counts. Each liker lives
// on a scene object of its own that goes when the request has ended.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/net/HttpHandle.hpp"

class ImageLiker : public Engine::Component {
    ENGINE_COMPONENT(ImageLiker)
public:
    using TextAction = std::function<void(const std::string&)>;

    // The data path segment, copied from the community settings on first use.
    static const std::string& DATA();

    int timeout = 0;  // seconds; 0 or less takes the setting
    std::string _fileName = "userId";
    std::string _pictureId;
    TextAction onError;
    TextAction onSuccess;

    // A new scene object "ImageLiker" carrying a new liker.
    static ImageLiker* Initialize();
    static std::string CreateMD5Key(const std::string& inputKey);

    ImageLiker* SetPictureId(int categoryId, const std::string& picName);
    ImageLiker* SetPictureId(const std::string& pictureId);
    ImageLiker* SetFileName(const std::string& name);
    ImageLiker* OnSuccess(TextAction action);
    ImageLiker* OnError(TextAction action);

    // Sends the like (or dislike); on success the pair is recorded as rated.
    void Rate(bool isLike);
    // Asks for "likes|dislikes" of the publication.
    void GetRateInfo();

    // "likes|dislikes" into the two counts; a field that does not parse leaves its count as is.
    static void ParseRateInfo(const std::string& text, int& likes, int& dislikes);

protected:
    void OnDestroy() override;

private:
    void Finish();
    void FailLater(const std::string& error);

    Engine::HttpHandle request_;
};
