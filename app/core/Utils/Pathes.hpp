#pragma once
// Every file and folder in the persistent data folder, every content key made from a picture,
// and where the app's shipped files are.
#include <string>
#include <vector>

namespace Tintora::Struct {
class ItemToSave;
}

namespace Tintora::Utils {

class Pathes {
public:
    // Fixed for as long as the persistent data folder stays the same.
    static const std::string& PathToColoredData();
    static const std::string& PathToRatedImagesData();
    static const std::string& PathToPublishedImagesData();
    static std::string GetPathToPublishedImagesData();

    static std::string GetPathToPreviewByNumbers(int collectionId, const std::string& name);
    static std::string GetPathToPreviewByNumbers(const Struct::ItemToSave& item);
    static std::string GetPathToPreviewFreeMode(int collectionId, const std::string& name);
    // The state files of a picture: name + ".txt" (by numbers) and name + "_free.txt".
    static std::string GetPathToDataByNumbers(int collectionId, const std::string& name);
    static std::string GetPathToDataFreeMode(int collectionId, const std::string& name);

    // These read the current picture of GameSessionData.
    static std::string GetPathToCurrentPreviewByNumbers();
    static std::string GetPathToCurrentPreviewFreeMode();
    static std::string GetPathToDataByNumbers();
    static std::string GetPathToDataFreeMode();
    static std::string GetPathToCurrentDirectory();

    // A picture's id on the community server and in its records: "cid_name".
    static std::string GetPictureId(int collectionId, const std::string& itemName);

    // Content keys of a picture: "cid/name.asset", and its surroundings "cid/name_back.asset",
    // "cid/name_raster_back.png", "cid/name_raster_front.png".
    static std::string GetPictureContentKey(int collectionId, const std::string& itemName);
    static std::string GetBackContentKey(int collectionId, const std::string& itemName);
    static std::string GetRasterBackContentKey(int collectionId, const std::string& itemName);
    static std::string GetRasterFrontContentKey(int collectionId, const std::string& itemName);
    // The surroundings' keys of a picture's content key, in the order above; none when the key
    // does not end in ".asset". A path to a picture's file gives the paths of its surroundings.
    static std::vector<std::string> GetSurroundContentKeys(const std::string& pictureKey);
    // The name of a picture's file in its folder: "name.asset".
    static std::string GetPictureFileName(const std::string& itemName);
    // The other way round: "name.asset" gives "name"; a file name that is not a picture's is
    // kept whole.
    static std::string GetPictureNameOfFile(const std::string& fileName);

    static std::string GetPathToShareImage();
    static std::string GetPreviewContentPath(int collectionId, const std::string& itemName);
    static std::string GetColoringPreviewContentPath(int collectionId, const std::string& itemName);
    static std::string GetPathToCommunityImagesDirectory();
    static std::string GetPathToCachedCommunityImage(const std::string& pictureId, const std::string& fileName);

    // The app's shipped files (config, content); the source tree's assets folder by default.
    static const std::string& AssetsFolder();
    static void SetAssetsFolder(std::string folder);
    // The shipped content: the catalogue copies and what the local content host serves.
    static std::string ContentRoot();
    static void SetContentRoot(std::string folder);

private:
    static std::string Persistent(const std::string& relative);
    static std::string CurrentName();
};

}  // namespace Tintora::Utils
