/*
 * Picks a served file's media type from the text after the last dot of its name, through a fixed
 * table of lower-case extensions.
 */
#include "tools/content-server/ContentTypes.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Tintora::Server {

std::string ContentTypeFor(std::string_view fileName) {
    // The size must match the rows: a spare one would be an empty pair, and a name ending in a dot
    // would match it.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> types{{
        {"xml", "application/xml"},
        {"json", "application/json"},
        {"hash", "text/plain; charset=utf-8"},
        {"txt", "text/plain; charset=utf-8"},
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"webp", "image/webp"},
        {"gif", "image/gif"},
        {"svg", "image/svg+xml"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
        {"ogg", "audio/ogg"},
        {"wav", "audio/wav"},
        {"mp3", "audio/mpeg"},
        {"zip", "application/zip"},
    }};
    // Folders go first, or the dot in "v1.2/README" would give the extension "2/README"; with them
    // cut there is no dot and the default applies.
    size_t slash = fileName.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) {
        std::string ext(name.substr(dot + 1));
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [e, type] : types) {
            if (e == ext) return std::string(type);
        }
    }
    return "application/octet-stream";
}

}  // namespace Tintora::Server
