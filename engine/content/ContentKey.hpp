#pragma once
// Content keys name content relative to a content root ("Previews/3/cat.png"). A key becomes a
// path under the cache folder, so anything that could leave that folder is refused.
#include <string>
#include <string_view>

namespace Engine {

// Empty when `key` may be used; otherwise why not. Refused: an empty key, "..", a leading "/",
// an empty segment ("a//b", a trailing "/"), a backslash, a NUL.
std::string ContentKeyError(std::string_view key);

}  // namespace Engine

namespace Engine {

// The key in double quotes for error texts, with control bytes written as \xNN.
std::string QuotedContentKey(std::string_view key);

}  // namespace Engine
