#pragma once
// A multipart/form-data body split into its parts: each part's name, file name, type and bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tintora::Server {

struct FormPart {
    std::string name;
    std::string fileName;  // empty for a plain field
    std::string contentType;
    std::string content;
};

class MultipartForm {
public:
    static constexpr size_t MaxParts = 64;

    // The parts of `body` under the boundary of `contentType`; nothing when the type is not
    // multipart/form-data or the body is not a well-formed form.
    static std::optional<MultipartForm> Parse(std::string_view contentType, std::string_view body);

    // The part of that name when the form holds exactly one; null otherwise.
    const FormPart* One(std::string_view name) const;
    size_t Count(std::string_view name) const;
    // The content of the one part of that name; empty text otherwise.
    std::string Value(std::string_view name) const;

    const std::vector<FormPart>& Parts() const { return parts_; }

private:
    std::vector<FormPart> parts_;
};

}  // namespace Tintora::Server
