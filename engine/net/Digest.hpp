#pragma once
// Message digests as lower-case hexadecimal text.
#include <string>
#include <string_view>

namespace Engine {

std::string Md5Hex(std::string_view bytes);     // 32 characters
std::string Sha256Hex(std::string_view bytes);  // 64 characters

}  // namespace Engine
