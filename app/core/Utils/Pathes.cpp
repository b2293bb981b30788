#include "app/core/Utils/Pathes.hpp"

#include <filesystem>

#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/ItemToSave.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/Application.hpp"

#ifndef TINTORA_ASSETS_DIR
#define TINTORA_ASSETS_DIR "assets"
#endif

namespace Tintora::Utils {

namespace {

std::string Join(const std::string& a, const std::string& b) { return (std::filesystem::path(a) / b).string(); }

// A path under the data folder, recomputed only when the folder itself changes.
struct FixedPath {
    std::string folder;
    std::string path;
    const std::string& Get(const char* name) {
        const std::string& now = Engine::Application::persistentDataPath();
        if (path.empty() || folder != now) {
            folder = now;
            path = Join(now, name);
        }
        return path;
    }
};

FixedPath coloredData, ratedImages, publishedImages;
std::string assetsFolder = TINTORA_ASSETS_DIR;
std::string contentRoot;

}  // namespace

std::string Pathes::Persistent(const std::string& relative) {
    return Join(Engine::Application::persistentDataPath(), relative);
}

const std::string& Pathes::PathToColoredData() { return coloredData.Get("cdata.cd"); }
const std::string& Pathes::PathToRatedImagesData() { return ratedImages.Get("rated_img_data.json"); }
const std::string& Pathes::PathToPublishedImagesData() { return publishedImages.Get("published_img_data.json"); }
std::string Pathes::GetPathToPublishedImagesData() { return Persistent("published_img_data.json"); }

std::string Pathes::GetPathToPreviewByNumbers(int collectionId, const std::string& name) {
    return Join(Persistent(std::to_string(collectionId)), name + ".png");
}

std::string Pathes::GetPathToPreviewByNumbers(const Struct::ItemToSave& item) {
    return GetPathToPreviewByNumbers(item.collectionId, item.itemName);
}

std::string Pathes::GetPathToPreviewFreeMode(int collectionId, const std::string& name) {
    return Join(Persistent(std::to_string(collectionId)), name + "_free.png");
}

std::string Pathes::CurrentBase() {
    const std::string name = GameSessionData::Item ? GameSessionData::Item->itemName : std::string();
    return Join(GetPathToCurrentDirectory(), name);
}

std::string Pathes::GetPathToCurrentPreviewByNumbers() { return CurrentBase() + ".png"; }
std::string Pathes::GetPathToCurrentPreviewFreeMode() { return CurrentBase() + "_free.png"; }
std::string Pathes::GetPathToDataByNumbers() { return CurrentBase() + ".txt"; }
std::string Pathes::GetPathToDataFreeMode() { return CurrentBase() + "_free.txt"; }
std::string Pathes::GetPathToCurrentDirectory() { return Persistent(std::to_string(GameSessionData::CollectionId)); }
std::string Pathes::GetPathToShareImage() { return Persistent("share.png"); }

std::string Pathes::GetPreviewContentPath(int collectionId, const std::string& itemName) {
    return "Previews/" + std::to_string(collectionId) + "/" + itemName + ".png";
}

std::string Pathes::GetColoringPreviewContentPath(int collectionId, const std::string& itemName) {
    return "ColoringPreviews/" + std::to_string(collectionId) + "/" + itemName + ".png";
}

std::string Pathes::GetPathToCommunityImagesDirectory() { return Persistent("CommunityImages"); }

std::string Pathes::GetPathToCachedCommunityImage(const std::string& pictureId, const std::string& fileName) {
    return GetPathToCommunityImagesDirectory() + "/" + pictureId + "/" + fileName;
}

const std::string& Pathes::AssetsFolder() { return assetsFolder; }
void Pathes::SetAssetsFolder(std::string folder) { assetsFolder = std::move(folder); }
std::string Pathes::ContentRoot() { return contentRoot.empty() ? Join(assetsFolder, "content") : contentRoot; }
void Pathes::SetContentRoot(std::string folder) { contentRoot = std::move(folder); }

}  // namespace Tintora::Utils
