#pragma once
#include <string>
#include <string_view>

namespace Tintora::Server {

// Lower-case hexadecimal MD5 of the bytes (32 characters): the form the app sends as its access digest.
std::string Md5Hex(std::string_view bytes);

}  // namespace Tintora::Server
