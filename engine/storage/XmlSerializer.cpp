/*
 * Does the document-level work behind the XML templates: loading checks for blank text, then
 * syntax, then the root name, then an empty root, and saving collects the output of pugixml into a
 * string.
 */
#include "engine/storage/XmlSerializer.hpp"

namespace Engine::XmlDetail {
namespace {
// pugixml may deliver the document in several chunks, so each write appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    // For " 12 " first is 1 and the last kept index is 2, giving length 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "True" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "False" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

std::string SaveDocument(const pugi::xml_document& doc) {
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // out is a member, not a local, so without the move it would be copied.
    return std::move(writer.out);
}

ParseResult LoadDocument(std::string_view text, const char* rootName, pugi::xml_document& doc) {
    if (Trim(text).empty()) return ParseResult::Empty();
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return ParseResult::Error(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != rootName)
        return ParseResult::Error("expected root element <" + std::string(rootName) + ">, found <" + root.name() + ">");
    // parse_default drops comments and whitespace-only text, so a root holding nothing else also
    // counts as empty.
    if (!root.first_attribute() && !root.first_child()) return ParseResult::Empty();
    return ParseResult::Ok();
}

}  // namespace Engine::XmlDetail
