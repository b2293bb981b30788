#pragma once
// Saves images where the desktop keeps the user's pictures: the XDG pictures folder
// (`xdg-user-dir PICTURES`, else ~/Pictures), in an album folder the caller names.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct GallerySaveResult {
    bool ok = false;
    std::string path;   // the file written, when ok
    std::string error;  // set when !ok
    explicit operator bool() const { return ok; }
};

class PhotoGallery {
public:
    // Writes `png` as album/fileName. When that name is taken the copy gets the first free
    // " (N)" before the extension ("9-5-7 (1).png"); an existing file is never replaced.
    static GallerySaveResult SavePng(std::string_view png, const std::string& album, const std::string& fileName);
    // Writes `bytes` as folder/fileName, or under the first free " (N)" name as above; the
    // folder is made when missing. The file appears whole or not at all.
    static GallerySaveResult SaveUnderFreeName(std::string_view bytes, const std::string& folder,
                                               const std::string& fileName);

    // The desktop asks no permission to write pictures.
    static bool HasPermission() { return true; }

    static std::string PicturesFolder();
    // Puts another folder in place of the pictures folder (tests); nullopt goes back.
    static void SetPicturesFolder(std::optional<std::string> folder);
};

}  // namespace Engine
