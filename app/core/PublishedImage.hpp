#pragma once
#include <string>

namespace Tintora {

// One of the user's uploads, known by the address the upload answered with.
class PublishedImage {
public:
    std::string url;

    // The last path piece holding "_color"; empty when none does.
    std::string GetPictureId() const;
    // The last path piece holding ".png", cut before its first "."; empty when none does.
    std::string GetFileName() const;

    template <class V>
    void Visit(V& v) {
        v("url", url);
    }
};

}  // namespace Tintora
