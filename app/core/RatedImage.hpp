#pragma once
#include <string>

namespace Tintora {

// A community image the user liked or disliked.
class RatedImage {
public:
    std::string pictureId;  // collection id + "_" + picture name
    std::string fileName;   // the image's file name without extension: the uploader's user id

    template <class V>
    void Visit(V& v) {
        v("pictureId", pictureId);
        v("fileName", fileName);
    }
};

}  // namespace Tintora
