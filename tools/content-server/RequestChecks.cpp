/*
 * Stateless checks on request text and bytes: character sets with length caps, a path splitter, a
 * digest comparison and a file signature test. A refusal carries no reason, just false or an empty
 * optional.
 */
#include "tools/content-server/RequestChecks.hpp"

#include <cctype>

namespace Tintora::Server {
namespace {

// The ranges are spelled out so that the locale has no say in what counts as a letter.
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool IsValidName(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    for (char c : text) {
        if (!IsAsciiAlnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

std::optional<std::vector<std::string>> SafeContentSegments(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.size() > 1024) return std::nullopt;
    std::vector<std::string> segments;
    size_t start = 1;
    // "<=" gives a trailing slash one more turn: for "/a/" start becomes 3, the size, and the
    // empty segment there refuses the path. "/" alone is refused the same way.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment.front() == '.') return std::nullopt;
        for (char c : segment) {
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return std::nullopt;
        }
        segments.emplace_back(segment);
        start = end + 1;
    }
    return segments;
}

bool IsValidDataSegment(std::string_view text) {
    // Dots are allowed after the first character: "v1.2" passes, ".v1" does not.
    if (text.empty() || text.size() > 64 || text.front() == '.') return false;
    for (char c : text) {
        if (!IsAsciiAlnum(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

bool IsValidAccessKey(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        if (!IsAsciiAlnum(c)) return false;
    }
    return true;
}

bool DigestEquals(std::string_view expected, std::string_view given) {
    if (expected.size() != given.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Only the given digest is folded to lower case, so expected must already be lower-case,
        // as Md5Hex returns it.
        auto g = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(given[i])));
        // Differences are gathered with OR and the loop runs to the end: 'a' against 'b' leaves
        // 0x03 in diff, and no later match can clear it.
        diff |= static_cast<unsigned char>(static_cast<unsigned char>(expected[i]) ^ g);
    }
    return diff == 0;
}

bool LooksLikePng(std::string_view bytes) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // Input shorter than the signature yields a shorter view, which compares unequal.
    return bytes.substr(0, signature.size()) == signature;
}

}  // namespace Tintora::Server
