/*
 * Decides whether a key may become part of a path, and quotes keys for error texts.
 * ContentKeyError returns the first reason it finds, so an empty result means the key is accepted.
 */
#include "engine/content/ContentKey.hpp"

namespace Engine {

std::string ContentKeyError(std::string_view key) {
    if (key.empty()) return "the key is empty";
    if (key.find('\0') != std::string_view::npos) return "the key holds a NUL byte";
    if (key.find('\\') != std::string_view::npos) return "the key holds a backslash";
    // front() and back() need a non-empty key, so the empty test has to come first.
    if (key.front() == '/') return "the key starts with \"/\"";
    if (key.find("..") != std::string_view::npos) return "the key holds \"..\"";
    if (key.back() == '/' || key.find("//") != std::string_view::npos) return "the key has an empty segment";
    return {};
}

}  // namespace Engine

namespace Engine {

std::string QuotedContentKey(std::string_view key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        // A line feed, 0x0A, comes out as \x0A: entries 0 and 10 of the digit table.
        if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace Engine
