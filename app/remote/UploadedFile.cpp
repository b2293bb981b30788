/*
 * Takes publication addresses apart by their "/" segments and reads counts from text. The static
 * functions hold the rules, and the members apply them to the entry's own fields. Failures come
 * back as an empty string or UnknownLikes, not as an exception.
 */
#include "app/remote/UploadedFile.hpp"

#include <charconv>
#include <string_view>

namespace Tintora::Remote {

namespace {

// The last segment between "/" that holds `needle`.
std::string LastSegmentWith(const std::string& url, std::string_view needle) {
    std::string found;
    size_t start = 0;
    while (start <= url.size()) {
        size_t end = url.find('/', start);
        if (end == std::string::npos) end = url.size();
        std::string_view segment(url.data() + start, end - start);
        if (segment.find(needle) != std::string_view::npos) found.assign(segment);
        start = end + 1;
    }
    return found;
}

}  // namespace

int UploadedFile::ParseCount(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus, so "+7" needs it skipped to give 7.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The ptr test refuses trailing text: "12a" stops at the "a". Too large a number, such as
    // "3000000000", sets ec.
    if (ec != std::errc() || ptr != last || first == last) return UnknownLikes;
    return value;
}

int UploadedFile::GetLikes() const { return ParseCount(likes); }

std::string UploadedFile::PictureIdOf(const std::string& url) {
    if (url.empty()) return {};
    return LastSegmentWith(url, "_color");
}

std::string UploadedFile::FileNameOf(const std::string& url, bool removeExtension) {
    if (url.empty()) return {};
    std::string name = LastSegmentWith(url, ".png");
    if (removeExtension) {
        // Cuts at the last dot, so "a.b.png" becomes "a.b".
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.resize(dot);
    }
    return name;
}

std::string UploadedFile::GetPictureId() const { return PictureIdOf(url); }

std::string UploadedFile::GetFileName(bool removeExtension) const { return FileNameOf(url, removeExtension); }

}  // namespace Tintora::Remote
