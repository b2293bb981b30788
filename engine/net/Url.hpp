#pragma once
// Building request addresses.
#include <string>
#include <string_view>

namespace Engine {

// Form encoding of a query value: A-Z a-z 0-9 and "-_.*" stay, a space becomes "+", every other
// byte (UTF-8 bytes included) becomes %XX in upper case.
std::string EscapeURL(std::string_view value);

// host + path, with "https://" in front unless the host names its own scheme
// ("http://127.0.0.1:8080" is used as written). Exactly one "/" joins the two.
std::string MakeUrl(std::string_view host, std::string_view path);

}  // namespace Engine
