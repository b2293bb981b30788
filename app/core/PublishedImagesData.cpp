/*
 * Loads, extends and saves the list of uploads, matching entries by the picture id taken from
 * their address. The file state found while loading goes to fileGuard, which each save passes on
 * to the file helpers. A save may first merge the file's list with the one in memory, and adding a
 * new upload saves at once.
 */
#include "app/core/PublishedImagesData.hpp"

#include "app/core/Utils/DataFileUtils.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"

namespace Tintora {

using Utils::DataFileState;

void PublishedImagesData::LoadPublishedImagesData() {
    // Read into a separate object, so the list in memory changes only as the state below decides.
    PublishedImagesData loaded;
    std::string error;
    const std::string& path = Utils::Pathes::PathToPublishedImagesData();
    const DataFileState state = Utils::DataFileUtils::Read(path, loaded, error);
    fileGuard.Found(state);
    switch (state) {
        case DataFileState::Loaded: files = std::move(loaded.files); break;
        case DataFileState::Damaged:
            Engine::LogError("Error parse " + path + ", published images start empty. " + error);
            files.clear();
            break;
        case DataFileState::Unreadable:
            // What it holds is still the user's: nothing is written over it while it cannot be read.
            Engine::LogError("Cannot read " + path + ", published images start empty and the file is kept. " + error);
            files.clear();
            break;
        case DataFileState::Empty: files.clear(); break;
        // No file: what is in memory stays, unlike the empty file above, which clears it.
        case DataFileState::Missing: break;
    }
}

bool PublishedImagesData::SavePublishedImagesData() {
    const std::string& path = Utils::Pathes::PathToPublishedImagesData();
    // The file's publications are older, so they stay the first of their picture.
    auto merge = [this](PublishedImagesData& onDisk) {
        // Picture ids decide: a file with A and B and a list with B and C give A, B, C, with the
        // file's own B kept.
        for (const PublishedImage& file : files)
            if (!onDisk.WasImagePublishedBefore(file.GetPictureId())) onDisk.files.push_back(file);
        files = std::move(onDisk.files);
    };
    if (!Utils::DataFileUtils::ReadBeforeOverwrite<PublishedImagesData>(path, fileGuard, merge)) return false;
    return Utils::DataFileUtils::Write(path, Engine::ToJsonString(*this), fileGuard);
}

void PublishedImagesData::AddPublishedImageToData(const std::string& url) {
    if (WasImagePublishedBefore(PublishedImage{url}.GetPictureId())) return;
    files.push_back(PublishedImage{url});
    // The list keeps the entry even if this returns false; the next save takes the whole list
    // again.
    SavePublishedImagesData();
}

bool PublishedImagesData::WasImagePublishedBefore(const std::string& pictureId) const {
    for (const auto& file : files)
        if (file.GetPictureId() == pictureId) return true;
    return false;
}

bool PublishedImagesData::WasImagePublishedBefore(int categoryId, const std::string& picName) const {
    return WasImagePublishedBefore(Utils::Pathes::GetPictureId(categoryId, picName));
}

}  // namespace Tintora
