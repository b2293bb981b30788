#pragma once
// The community images the user has rated, kept in "rated_img_data.json".
#include <string>
#include <vector>

#include "app/core/RatedImage.hpp"
#include "app/core/Utils/DataFileUtils.hpp"

namespace Tintora {

class RatedImagesData {
public:
    std::vector<RatedImage> images;

    // Replaces the list by the file's content when the file exists. A file that does not parse
    // leaves the list empty and is kept aside as ".bad" before the next save replaces it.
    void LoadRatedImagesData();
    bool SaveRatedImagesData();
    // Only picture ids holding "color", and each pair once; saves when added.
    void AddRatedImageToData(const std::string& pictureId, const std::string& fileNameWithOutExtension);
    bool WasCommunityImageRatedBefore(const std::string& pictureId, const std::string& fileNameWithOutExtension) const;

    template <class V>
    void Visit(V& v) {
        v("images", images);
    }

private:
    Utils::DataFileGuard fileGuard;
};

}  // namespace Tintora
