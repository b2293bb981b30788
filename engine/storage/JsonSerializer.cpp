/*
 * Parses and prints JSON text, turning parser exceptions into a ParseResult; blank text is caught
 * first because the parser would reject it as malformed.
 */
#include "engine/storage/JsonSerializer.hpp"

namespace Engine {

ParseResult ParseJsonText(std::string_view text, Json& out) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return ParseResult::Empty();
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) { return ParseResult::Error(e.what()); }
    return ParseResult::Ok();
}

std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
