/*
 * Encodes query values and joins a host with a path; both build a new string and leave their input
 * alone.
 */
#include "engine/net/Url.hpp"

namespace Engine {

std::string EscapeURL(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        // Unsigned, so that bytes from 0x80 up give a valid index into hex below: 0xC3 becomes
        // "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '*';
        if (keep) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

std::string MakeUrl(std::string_view host, std::string_view path) {
    std::string url;
    if (host.find("://") == std::string_view::npos) url = "https://";
    url.append(host);
    if (path.empty()) return url;
    const bool hostSlash = !url.empty() && url.back() == '/';
    const bool pathSlash = path.front() == '/';
    if (hostSlash && pathSlash) {
        path.remove_prefix(1);
    } else if (!hostSlash && !pathSlash) {
        url.push_back('/');
    }
    url.append(path);
    return url;
}

}  // namespace Engine
