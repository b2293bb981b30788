/*
 * Remembers ratings as pairs of picture id and file name, held in memory and saved as a whole
 * after each addition. Loading replaces, clears or keeps the list according to the state of the
 * file and gives that state to fileGuard, which saving passes on before it overwrites anything.
 */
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
    const DataFileState state = Utils::DataFileUtils::Read(path, loaded, error);
    // Recorded for each outcome, failures included, because a later save hands the guard to
    // ReadBeforeOverwrite and Write.
    fileGuard.Found(state);
    switch (state) {
        case DataFileState::Loaded: images = std::move(loaded.images); break;
        case DataFileState::Damaged:
            Engine::LogError("Error parse " + path + ", rated images start empty. " + error);
            images.clear();
            break;
        case DataFileState::Unreadable:
            // What it holds is still the user's: nothing is written over it while it cannot be read.
            Engine::LogError("Cannot read " + path + ", rated images start empty and the file is kept. " + error);
            images.clear();
            break;
        case DataFileState::Empty: images.clear(); break;
        case DataFileState::Missing: break;
    }
}

bool RatedImagesData::SaveRatedImagesData() {
    const std::string& path = Utils::Pathes::PathToRatedImagesData();
    // The file's entries come first, then those rated since it could not be read.
    auto merge = [this](RatedImagesData& onDisk) {
        // The check runs against the growing list, so a pair repeated in images is also added just
        // once.
        for (const RatedImage& image : images)
            if (!onDisk.WasCommunityImageRatedBefore(image.pictureId, image.fileName)) onDisk.images.push_back(image);
        // Memory takes the merged list, so the JSON built after the merge holds both sides.
        images = std::move(onDisk.images);
    };
    if (!Utils::DataFileUtils::ReadBeforeOverwrite<RatedImagesData>(path, fileGuard, merge)) return false;
    return Utils::DataFileUtils::Write(path, Engine::ToJsonString(*this), fileGuard);
}

void RatedImagesData::AddRatedImageToData(const std::string& pictureId, const std::string& fileNameWithOutExtension) {
    // "7_color3" passes; "7_abc" is dropped without a save.
    if (pictureId.find("color") == std::string::npos) return;
    if (WasCommunityImageRatedBefore(pictureId, fileNameWithOutExtension)) return;
    images.push_back(RatedImage{pictureId, fileNameWithOutExtension});
    SaveRatedImagesData();
}

// Both parts must match: the same picture from two uploaders makes two entries.
bool RatedImagesData::WasCommunityImageRatedBefore(const std::string& pictureId,
                                                   const std::string& fileNameWithOutExtension) const {
    for (const auto& image : images)
        if (image.pictureId == pictureId && image.fileName == fileNameWithOutExtension) return true;
    return false;
}

}  // namespace Tintora
