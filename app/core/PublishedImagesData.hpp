#pragma once
// The user's published pictures, kept in "published_img_data.json".
#include <string>
#include <vector>

#include "app/core/PublishedImage.hpp"
#include "app/core/Utils/DataFileUtils.hpp"

namespace Tintora {

class PublishedImagesData {
public:
    std::vector<PublishedImage> files;

    // Same rules as the rated images: missing keeps the list, damaged starts empty and is kept aside.
    void LoadPublishedImagesData();
    bool SavePublishedImagesData();
    // Only the first publication of a picture is remembered; saves when added.
    void AddPublishedImageToData(const std::string& url);
    bool WasImagePublishedBefore(const std::string& pictureId) const;
    bool WasImagePublishedBefore(int categoryId, const std::string& picName) const;

    template <class V>
    void Visit(V& v) {
        v("files", files);
    }

private:
    Utils::DataFileGuard fileGuard;
};

}  // namespace Tintora
