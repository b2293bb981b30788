#pragma once
// One gallery page with its pictures in page order.
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/Vindel/Data/XmlItem.hpp"

namespace Tintora::Remote {
class UploadedData;
}

namespace Tintora::Struct::Vindel {

class Category {
public:
    int categoryId = 0;
    std::string categoryTitle;  // the key title
    int tabId = 0;              // index in the category list
    bool main = false;
    bool isMyGallery = false;
    bool isCommunity = false;
    std::vector<std::shared_ptr<Data::XmlItem>> items;
    bool needTryDownloadCommunityDataAgain = false;
    // The community page's list, downloaded once per menu visit.
    std::shared_ptr<Remote::UploadedData> communityData;
};

}  // namespace Tintora::Struct::Vindel
