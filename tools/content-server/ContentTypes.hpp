#pragma once
#include <string>
#include <string_view>

namespace Tintora::Server {

// The Content-Type for a served file, by its extension (case-insensitive); unknown kinds are
// sent as opaque bytes.
std::string ContentTypeFor(std::string_view fileName);

}  // namespace Tintora::Server
