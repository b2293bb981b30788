/*
 * Gets ids out of an upload's address by splitting it at "/" and keeping the last piece that holds
 * a marker.
 */
#include "app/core/PublishedImage.hpp"

namespace Tintora {

namespace {

std::string LastPieceWith(const std::string& url, const char* needle) {
    std::string found;
    size_t start = 0;
    for (;;) {
        const size_t slash = url.find('/', start);
        const std::string piece = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (piece.find(needle) != std::string::npos) found = piece;
        // Checked after the piece is tested, so the text behind the last slash, or an address
        // without slashes, still counts.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return found;
}

}  // namespace

std::string PublishedImage::GetPictureId() const { return LastPieceWith(url, "_color"); }

std::string PublishedImage::GetFileName() const {
    const std::string piece = LastPieceWith(url, ".png");
    // For "a/7_color2/u5.v2.png" the piece is "u5.v2.png" and the name "u5".
    return piece.substr(0, piece.find('.'));
}

}  // namespace Tintora
