/*
 * Splits picUrl at its slashes to get a file name, which callers can compare without its
 * extension.
 */
#include "app/menu/CategoriesGrid/Models/ImageCellModel.hpp"

namespace Tintora::Menu {

std::string ImageCellModel::GetCommunityFileName(bool removeExtension) const {
    std::string found;
    size_t start = 0;
    while (start <= picUrl.size()) {
        size_t end = picUrl.find('/', start);
        if (end == std::string::npos) end = picUrl.size();
        std::string part = picUrl.substr(start, end - start);
        // Later matches replace earlier ones: "a/b.png/c" has the parts "a", "b.png" and "c", and
        // gives "b.png", or "b" without its extension.
        if (part.find(".png") != std::string::npos) found = std::move(part);
        start = end + 1;
    }
    if (removeExtension) {
        const size_t dot = found.rfind('.');
        if (dot != std::string::npos) found.erase(dot);
    }
    return found;
}

}  // namespace Tintora::Menu
