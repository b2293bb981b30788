#pragma once
// A multipart form: text fields and file parts, sent in the order they were added.
#include <string>
#include <vector>

namespace Engine {

class HttpForm {
public:
    struct Part {
        std::string name;
        std::string data;
        bool isFile = false;
        std::string fileName;
        std::string contentType;
    };

    HttpForm& AddField(std::string name, std::string value);
    HttpForm& AddFile(std::string name, std::string data, std::string fileName, std::string contentType);

    const std::vector<Part>& parts() const { return parts_; }

private:
    std::vector<Part> parts_;
};

}  // namespace Engine
