#include "app/core/PublishedImagesData.hpp"

#include "app/core/Utils/DataFileUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

namespace Tintora {

using Utils::DataFileState;

void PublishedImagesData::LoadPublishedImagesData() {
    PublishedImagesData loaded;
    std::string error;
    const std::string& path = Utils::Pathes::PathToPublishedImagesData();
    switch (Utils::DataFileUtils::Read(path, loaded, error)) {
        case DataFileState::Loaded: files = std::move(loaded.files); break;
        case DataFileState::Damaged:
            Engine::LogError("Error parse " + path + ", published images start empty. " + error);
            files.clear();
            keepDamagedFile = true;
            break;
        case DataFileState::Empty: files.clear(); break;
        case DataFileState::Missing: break;
    }
}

bool PublishedImagesData::SavePublishedImagesData() {
    return Utils::DataFileUtils::Write(Utils::Pathes::PathToPublishedImagesData(), Engine::ToJsonString(*this),
                                       keepDamagedFile);
}

void PublishedImagesData::AddPublishedImageToData(const std::string& url) {
    if (WasImagePublishedBefore(PublishedImage{url}.GetPictureId())) return;
    files.push_back(PublishedImage{url});
    SavePublishedImagesData();
}

bool PublishedImagesData::WasImagePublishedBefore(const std::string& pictureId) const {
    for (const auto& file : files)
        if (file.GetPictureId() == pictureId) return true;
    return false;
}

bool PublishedImagesData::WasImagePublishedBefore(int categoryId, const std::string& picName) const {
    return WasImagePublishedBefore(std::to_string(categoryId) + "_" + picName);
}

}  // namespace Tintora
