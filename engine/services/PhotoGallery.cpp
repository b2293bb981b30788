/*
 * Saves image bytes into the user's pictures without replacing a file already there. SavePng
 * checks the data and the names, asks PicturesFolder for the base folder and hands over to
 * SaveUnderFreeName, which can also be called directly with a folder of the caller's choice.
 * Failures come back as text in the result. The one piece of shared state is the folder override,
 * which PicturesFolder consults first.
 */
#include "engine/services/PhotoGallery.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/services/ProcessLauncher.hpp"
#include "engine/storage/FileIO.hpp"

namespace Engine {
namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> folder;
    return folder;
}

// One path segment: no separators, not "." or "..", nothing a file system refuses.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name) {
        if (c == '/' || c == '\0') return false;
    }
    return true;
}

// Puts the number before the last dot: "a.tar.gz" with 1 gives "a.tar (1).gz". A name with no dot,
// or with its last dot in front, gets it at the end: ".hidden (1)".
std::string Candidate(const std::string& fileName, int n) {
    if (n == 0) return fileName;
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) dot = fileName.size();
    return fileName.substr(0, dot) + " (" + std::to_string(n) + ")" + fileName.substr(dot);
}

}  // namespace

std::string PhotoGallery::PicturesFolder() {
    if (Override()) return *Override();
    const char* home = std::getenv("HOME");
    std::string homeDir = home && *home ? home : "";
    if (auto out = ProcessLauncher::Capture("xdg-user-dir", {"PICTURES"})) {
        std::string dir = *out;
        while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
        // xdg-user-dir answers the home folder itself when no pictures folder is configured.
        std::error_code ec;
        // The answer counts only if it is absolute and not the home folder. equivalent() also sees
        // through links and spelling, but answers false on an error, so the plain comparison still
        // follows it.
        if (!dir.empty() && dir.front() == '/' && !(homeDir.size() && std::filesystem::equivalent(dir, homeDir, ec)) &&
            dir != homeDir)
            return dir;
    }
    return homeDir.empty() ? std::string() : homeDir + "/Pictures";
}

void PhotoGallery::SetPicturesFolder(std::optional<std::string> folder) { Override() = std::move(folder); }

GallerySaveResult PhotoGallery::SavePng(std::string_view png, const std::string& album, const std::string& fileName) {
    GallerySaveResult r;
    static constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    // Data that is nothing but the signature is refused too; what follows the signature is not
    // examined.
    if (png.size() <= signature.size() || png.substr(0, signature.size()) != signature) {
        r.error = "not a PNG image";
        return r;
    }
    // Checked before the names are joined to a path, where a name starting with '/' would replace
    // the pictures folder and ".." would climb out of it.
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        r.error = "bad album or file name: '" + album + "', '" + fileName + "'";
        return r;
    }
    std::string pictures = PicturesFolder();
    if (pictures.empty()) {
        r.error = "no pictures folder (HOME is not set)";
        return r;
    }
    return SaveUnderFreeName(png, (std::filesystem::path(pictures) / album).string(), fileName);
}

GallerySaveResult PhotoGallery::SaveUnderFreeName(std::string_view bytes, const std::string& folderPath,
                                                  const std::string& fileName) {
    GallerySaveResult r;
    const std::filesystem::path folder(folderPath);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        r.error = "cannot create " + folder.string() + ": " + ec.message();
        return r;
    }

    // The whole image goes to a hidden file first; linking it under the first free name then
    // publishes it at once and fails rather than replace a picture saved meanwhile.
    std::string staging = (folder / ("." + fileName + "." + std::to_string(::getpid()) + ".saving")).string();
    // Staging in the target folder keeps both names on one file system, which link and rename
    // require.
    if (FileResult w = AtomicWrite(staging, bytes); !w) {
        r.error = w.error;
        return r;
    }
    for (int n = 0; n < 10000; ++n) {
        std::string target = (folder / Candidate(fileName, n)).string();
        if (::link(staging.c_str(), target.c_str()) == 0) {
            r.ok = true;
        } else if (errno == EEXIST) {
            // The name is taken, perhaps only a moment ago, so the next number is tried, up to "
            // (9999)".
            continue;
        } else if (!std::filesystem::exists(target, ec)) {
            // A file system without hard links: rename, after the check above.
            if (std::rename(staging.c_str(), target.c_str()) == 0) {
                r.ok = true;
            } else {
                r.error = "cannot write " + target + ": " + std::strerror(errno);
            }
        } else {
            continue;
        }
        if (r.ok) r.path = target;
        break;
    }
    if (!r.ok && r.error.empty()) r.error = "no free name for " + fileName + " in " + folder.string();
    ::unlink(staging.c_str());
    // After a link, the unlink above removed just the hidden name and the picture stays under its
    // own. After a rename there was nothing left to remove.
    return r;
}

}  // namespace Engine
