#pragma once
// Every value taken from a request passes one of these before it reaches a path or a query.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tintora::Server {

// A picture id or an uploader's file name: 1 to 128 of letters, digits, '_' and '-'.
bool IsValidName(std::string_view text);

// The segments of a content path ("/a/b.xml" gives {"a", "b.xml"}), or nothing when any
// segment is empty, starts with '.' (so no "..", no hidden files) or holds a byte that has no
// business in a file name.
std::optional<std::vector<std::string>> SafeContentSegments(std::string_view path);

// A path segment for the community base path, and an access key.
bool IsValidDataSegment(std::string_view text);
bool IsValidAccessKey(std::string_view text);

// Compares two digests in time that does not depend on where they differ.
bool DigestEquals(std::string_view expected, std::string_view given);

// Whether the bytes start with the PNG signature.
bool LooksLikePng(std::string_view bytes);

}  // namespace Tintora::Server
