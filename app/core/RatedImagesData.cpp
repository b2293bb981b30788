#include "app/core/RatedImagesData.hpp"

#include "app/core/Utils/DataFileUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

namespace Tintora {

using Utils::DataFileState;

void RatedImagesData::LoadRatedImagesData() {
    RatedImagesData loaded;
    std::string error;
    const std::string& path = Utils::Pathes::PathToRatedImagesData();
    switch (Utils::DataFileUtils::Read(path, loaded, error)) {
        case DataFileState::Loaded: images = std::move(loaded.images); break;
        case DataFileState::Damaged:
            Engine::LogError("Error parse " + path + ", rated images start empty. " + error);
            images.clear();
            keepDamagedFile = true;
            break;
        case DataFileState::Empty: images.clear(); break;
        case DataFileState::Missing: break;
    }
}

bool RatedImagesData::SaveRatedImagesData() {
    return Utils::DataFileUtils::Write(Utils::Pathes::PathToRatedImagesData(), Engine::ToJsonString(*this),
                                       keepDamagedFile);
}

void RatedImagesData::AddRatedImageToData(const std::string& pictureId, const std::string& fileNameWithOutExtension) {
    if (pictureId.find("color") == std::string::npos) return;
    if (WasCommunityImageRatedBefore(pictureId, fileNameWithOutExtension)) return;
    images.push_back(RatedImage{pictureId, fileNameWithOutExtension});
    SaveRatedImagesData();
}

bool RatedImagesData::WasCommunityImageRatedBefore(const std::string& pictureId,
                                                   const std::string& fileNameWithOutExtension) const {
    for (const auto& image : images)
        if (image.pictureId == pictureId && image.fileName == fileNameWithOutExtension) return true;
    return false;
}

}  // namespace Tintora
