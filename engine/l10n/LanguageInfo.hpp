#pragma once
#include <string>

namespace Engine {

// One entry of the language list.
struct LanguageInfo {
    std::string name;  // "English"; also the name of its term file, "English.json"
    std::string code;  // "en"
    bool rightToLeft = false;
};

}  // namespace Engine
