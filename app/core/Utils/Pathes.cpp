/*
 * Builds the disk paths and content keys of pictures, previews and saved colouring as plain
 * strings; it creates and opens nothing. Saved files lie under the application's data folder, with
 * a numbered subfolder per collection, while content keys are relative and start with the
 * collection number. The forms without arguments for the current picture read GameSessionData, so
 * its collection and item must be set first. The assets and content folders are process-wide
 * settings that the setters replace.
 */
#include "app/core/Utils/Pathes.hpp"

#include <filesystem>
#include <string_view>

#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/ItemToSave.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/Application.hpp"

#ifndef TINTORA_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define TINTORA_ASSETS_DIR "assets"
#endif

namespace Tintora::Utils {

namespace {

// The second part must be relative: with an absolute one, the path operator drops the first part.
std::string Join(const std::string& a, const std::string& b) { return (std::filesystem::path(a) / b).string(); }

// A path under the data folder, recomputed only when the folder itself changes.
struct FixedPath {
    std::string folder;
    std::string path;
    // The cached path does not remember the name, so each object must be asked for one name only.
    // The reference stays valid, but its text changes when the data folder does.
    const std::string& Get(const char* name) {
        const std::string& now = Engine::Application::persistentDataPath();
        // The empty test covers the first call, when the folder comparison alone could match an
        // empty data folder.
        if (path.empty() || folder != now) {
            folder = now;
            path = Join(now, name);
        }
        return path;
    }
};

FixedPath coloredData, ratedImages, publishedImages;
std::string assetsFolder = TINTORA_ASSETS_DIR;
// Empty means that the content root follows the assets folder.
std::string contentRoot;

}  // namespace

std::string Pathes::Persistent(const std::string& relative) {
    return Join(Engine::Application::persistentDataPath(), relative);
}

const std::string& Pathes::PathToColoredData() { return coloredData.Get("cdata.cd"); }
const std::string& Pathes::PathToRatedImagesData() { return ratedImages.Get("rated_img_data.json"); }
const std::string& Pathes::PathToPublishedImagesData() { return publishedImages.Get("published_img_data.json"); }
// Names the same file as PathToPublishedImagesData, but joins it anew and returns a copy the
// caller owns.
std::string Pathes::GetPathToPublishedImagesData() { return Persistent("published_img_data.json"); }

std::string Pathes::GetPathToPreviewByNumbers(int collectionId, const std::string& name) {
    return Join(Persistent(std::to_string(collectionId)), name + ".png");
}

std::string Pathes::GetPathToPreviewByNumbers(const Struct::ItemToSave& item) {
    return GetPathToPreviewByNumbers(item.collectionId, item.itemName);
}

// The "_free" part keeps this mode's files beside the by-numbers ones, so a picture can have both.
std::string Pathes::GetPathToPreviewFreeMode(int collectionId, const std::string& name) {
    return Join(Persistent(std::to_string(collectionId)), name + "_free.png");
}

std::string Pathes::GetPathToDataByNumbers(int collectionId, const std::string& name) {
    return Join(Persistent(std::to_string(collectionId)), name + ".txt");
}

std::string Pathes::GetPathToDataFreeMode(int collectionId, const std::string& name) {
    return Join(Persistent(std::to_string(collectionId)), name + "_free.txt");
}

// Without a current item the name is empty and the callers below still return a path, such as one
// ending in "0/.png", instead of reporting an error.
std::string Pathes::CurrentName() { return GameSessionData::Item ? GameSessionData::Item->itemName : std::string(); }

std::string Pathes::GetPathToCurrentPreviewByNumbers() {
    return GetPathToPreviewByNumbers(GameSessionData::CollectionId, CurrentName());
}
std::string Pathes::GetPathToCurrentPreviewFreeMode() {
    return GetPathToPreviewFreeMode(GameSessionData::CollectionId, CurrentName());
}
std::string Pathes::GetPathToDataByNumbers() {
    return GetPathToDataByNumbers(GameSessionData::CollectionId, CurrentName());
}
std::string Pathes::GetPathToDataFreeMode() {
    return GetPathToDataFreeMode(GameSessionData::CollectionId, CurrentName());
}
std::string Pathes::GetPathToCurrentDirectory() { return Persistent(std::to_string(GameSessionData::CollectionId)); }
std::string Pathes::GetPathToShareImage() { return Persistent("share.png"); }

namespace {

constexpr std::string_view kAssetSuffix = ".asset";
// The order matters: the three key methods below pick their suffix by index.
constexpr const char* kSurroundSuffixes[] = {"_back.asset", "_raster_back.png", "_raster_front.png"};

// Collection 3, "cat" and ".asset" give "3/cat.asset". The slash is fixed on every platform,
// unlike the separator Join uses.
std::string PictureKey(int collectionId, const std::string& itemName, std::string_view suffix) {
    return std::to_string(collectionId) + "/" + itemName + std::string(suffix);
}

}  // namespace

// Joined with an underscore, as "3_cat", so the id adds no folder level of its own.
std::string Pathes::GetPictureId(int collectionId, const std::string& itemName) {
    return std::to_string(collectionId) + "_" + itemName;
}

std::string Pathes::GetPictureContentKey(int collectionId, const std::string& itemName) {
    return PictureKey(collectionId, itemName, kAssetSuffix);
}
std::string Pathes::GetBackContentKey(int collectionId, const std::string& itemName) {
    return PictureKey(collectionId, itemName, kSurroundSuffixes[0]);
}
std::string Pathes::GetRasterBackContentKey(int collectionId, const std::string& itemName) {
    return PictureKey(collectionId, itemName, kSurroundSuffixes[1]);
}
std::string Pathes::GetRasterFrontContentKey(int collectionId, const std::string& itemName) {
    return PictureKey(collectionId, itemName, kSurroundSuffixes[2]);
}

std::string Pathes::GetPictureFileName(const std::string& itemName) { return itemName + std::string(kAssetSuffix); }

std::string Pathes::GetPictureNameOfFile(const std::string& fileName) {
    // The size test comes first because the unsigned subtraction would wrap on a shorter text. A
    // bare ".asset" also comes back unchanged, so a result is never empty unless the input was.
    if (fileName.size() <= kAssetSuffix.size() ||
        fileName.compare(fileName.size() - kAssetSuffix.size(), kAssetSuffix.size(), kAssetSuffix) != 0)
        return fileName;
    return fileName.substr(0, fileName.size() - kAssetSuffix.size());
}

// For "3/cat.asset" gives "3/cat_back.asset", "3/cat_raster_back.png" and
// "3/cat_raster_front.png". These are only names; whether such content exists is for the caller to
// find out.
std::vector<std::string> Pathes::GetSurroundContentKeys(const std::string& pictureKey) {
    const std::string base = GetPictureNameOfFile(pictureKey);
    // An unchanged length means no suffix was removed, so the key is no picture's and has no
    // surroundings.
    if (base.size() == pictureKey.size()) return {};
    std::vector<std::string> keys;
    for (const char* suffix : kSurroundSuffixes) keys.push_back(base + suffix);
    return keys;
}

std::string Pathes::GetPreviewContentPath(int collectionId, const std::string& itemName) {
    return "Previews/" + std::to_string(collectionId) + "/" + itemName + ".png";
}

std::string Pathes::GetColoringPreviewContentPath(int collectionId, const std::string& itemName) {
    return "ColoringPreviews/" + std::to_string(collectionId) + "/" + itemName + ".png";
}

std::string Pathes::GetPathToCommunityImagesDirectory() { return Persistent("CommunityImages"); }

// Each picture id has its own subfolder, so equal file names of different pictures do not collide.
std::string Pathes::GetPathToCachedCommunityImage(const std::string& pictureId, const std::string& fileName) {
    return GetPathToCommunityImagesDirectory() + "/" + pictureId + "/" + fileName;
}

// Refers to the setting itself, so a later SetAssetsFolder changes what a held reference shows.
const std::string& Pathes::AssetsFolder() { return assetsFolder; }
void Pathes::SetAssetsFolder(std::string folder) { assetsFolder = std::move(folder); }
// Worked out at each call, so a later SetAssetsFolder moves the content root too, unless
// SetContentRoot has given one.
std::string Pathes::ContentRoot() { return contentRoot.empty() ? Join(assetsFolder, "content") : contentRoot; }
// An empty folder brings back the default under the assets folder.
void Pathes::SetContentRoot(std::string folder) { contentRoot = std::move(folder); }

}  // namespace Tintora::Utils
