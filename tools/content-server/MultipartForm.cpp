/*
 * Splits a multipart/form-data body into parts held in memory and looks them up by name. Parse
 * takes the boundary from the content type, then walks the body with one position that only moves
 * forward: delimiter, header lines, blank line, content, next delimiter. A malformed step gives up
 * the whole form, so a caller gets a complete set of parts or nothing. Lookups by One and Value
 * want a name that occurs once; Count tells a missing name from a repeated one.
 */
#include "tools/content-server/MultipartForm.hpp"

#include <cctype>

namespace Tintora::Server {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower takes an int that must fit unsigned char or be EOF, so a byte above 0x7f has to be
    // cast before the call.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The parameters of a header value after its first ';' ("form-data; name="a"; filename="b"").
// Returns false for an unterminated quoted value.
bool HeaderParams(std::string_view value, std::vector<std::pair<std::string, std::string>>& out) {
    size_t i = value.find(';');
    if (i == std::string_view::npos) return true;
    ++i;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == ';')) ++i;
        size_t eq = value.find('=', i);
        // Text with no '=' after it ends the scan without an error; the parameters found before it
        // are kept.
        if (eq == std::string_view::npos) break;
        std::string key = Lower(Trim(value.substr(i, eq - i)));
        i = eq + 1;
        std::string v;
        if (i < value.size() && value[i] == '"') {
            // Clients escape a quote in a name as "%22", never with a backslash; a backslash
            // is taken as it stands.
            size_t close = value.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            // The value runs to the next quote, so a ';' inside it is kept: name="a;b" gives a;b.
            v = std::string(value.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = value.find(';', i);
            if (end == std::string_view::npos) end = value.size();
            v = std::string(Trim(value.substr(i, end - i)));
            i = end;
        }
        out.emplace_back(std::move(key), std::move(v));
    }
    return true;
}

std::optional<std::string> Boundary(std::string_view contentType) {
    size_t semi = contentType.find(';');
    // With no ';' semi is npos and substr takes the whole text; HeaderParams then adds nothing, so
    // a type without a boundary ends in nullopt.
    if (Lower(Trim(contentType.substr(0, semi))) != "multipart/form-data") return std::nullopt;
    std::vector<std::pair<std::string, std::string>> params;
    if (!HeaderParams(contentType, params)) return std::nullopt;
    for (auto& [key, value] : params) {
        if (key == "boundary" && !value.empty() && value.size() <= 200) return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<MultipartForm> MultipartForm::Parse(std::string_view contentType, std::string_view body) {
    std::optional<std::string> boundary = Boundary(contentType);
    if (!boundary) return std::nullopt;
    const std::string dash = "--" + *boundary;
    // The line break before the dashes belongs to the delimiter, not to the content it ends. For
    // boundary X the body may open with "--X", while later delimiters are "\r\n--X".
    const std::string delimiter = "\r\n" + dash;

    // The first delimiter opens the body or follows a preamble line.
    size_t pos;
    if (body.substr(0, dash.size()) == dash) {
        pos = dash.size();
    } else {
        pos = body.find(delimiter);
        if (pos == std::string_view::npos) return std::nullopt;
        pos += delimiter.size();
    }
    MultipartForm form;
    for (;;) {
        // pos is at most body.size() here, so substr cannot throw; at the very end it gives empty
        // text and the line end search below fails the form. "--X--" alone is a valid form with no
        // parts.
        if (body.substr(pos, 2) == "--") return form;  // the closing delimiter
        // Anything after a delimiter up to its line end is padding.
        size_t lineEnd = body.find("\r\n", pos);
        if (lineEnd == std::string_view::npos || !Trim(body.substr(pos, lineEnd - pos)).empty()) return std::nullopt;
        pos = lineEnd + 2;
        // Checked after the closing delimiter, so a form of exactly MaxParts parts still passes
        // and one more opening delimiter refuses it.
        if (form.parts_.size() == MaxParts) return std::nullopt;

        FormPart part;
        bool named = false;
        for (;;) {
            size_t end = body.find("\r\n", pos);
            if (end == std::string_view::npos) return std::nullopt;
            std::string_view line = body.substr(pos, end - pos);
            pos = end + 2;
            // pos is already past the blank line. For an empty field it now stands on the "\r\n"
            // that starts the next delimiter, so the search below matches at once and the content
            // is empty.
            if (line.empty()) break;
            size_t colon = line.find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            std::string header = Lower(Trim(line.substr(0, colon)));
            std::string_view value = Trim(line.substr(colon + 1));
            if (header == "content-disposition") {
                if (Lower(Trim(value.substr(0, value.find(';')))) != "form-data") return std::nullopt;
                std::vector<std::pair<std::string, std::string>> params;
                if (!HeaderParams(value, params)) return std::nullopt;
                for (auto& [key, v] : params) {
                    if (key == "name") {
                        part.name = std::move(v);
                        named = true;
                    } else if (key == "filename") {
                        part.fileName = std::move(v);
                    }
                }
            } else if (header == "content-type") {
                part.contentType = std::string(value);
            }
        }
        // A part needs a name parameter, though name="" counts as one; that is why a flag is kept
        // instead of testing part.name.
        if (!named) return std::nullopt;
        // The search is a plain match: with boundary ab, content holding "\r\n--abc" is cut there,
        // and the leftover "c" then fails the padding test, refusing the form.
        size_t end = body.find(delimiter, pos);
        if (end == std::string_view::npos) return std::nullopt;
        part.content = std::string(body.substr(pos, end - pos));
        form.parts_.push_back(std::move(part));
        pos = end + delimiter.size();
    }
}

// The pointer refers to an element of parts_, so it must not be used after the form is gone.
const FormPart* MultipartForm::One(std::string_view name) const {
    const FormPart* found = nullptr;
    for (const FormPart& p : parts_) {
        if (p.name != name) continue;
        if (found) return nullptr;
        found = &p;
    }
    return found;
}

size_t MultipartForm::Count(std::string_view name) const {
    size_t n = 0;
    for (const FormPart& p : parts_) n += p.name == name ? 1 : 0;
    return n;
}

std::string MultipartForm::Value(std::string_view name) const {
    const FormPart* p = One(name);
    return p ? p->content : std::string();
}

}  // namespace Tintora::Server
