#pragma once
// One gallery cell: a catalogue picture, one of the user's own, or a community publication.
#include <memory>
#include <string>

#include "app/core/Struct/ItemType.hpp"
#include "app/core/Struct/Vindel/Data/XmlItem.hpp"

namespace Tintora::Menu {

class ImageCellModel {
public:
    int picId = 0;
    std::string picName;
    int categoryId = 0;
    std::string categoryName;
    // The preview's content key; for a community cell the image URL.
    std::string picUrl;
    int progress = 0;
    bool isOnline = false;
    bool galleryPic = false;
    bool hasFreeMode = false;
    bool isNew = false;
    bool isUnlocked = false;
    bool isSpecial = false;
    bool isFeatured = false;
    bool isCommunity = false;
    int likes = 0;
    int dislikes = 0;
    Struct::ItemType picType = Struct::ItemType::Free;
    std::shared_ptr<Struct::Vindel::Data::XmlItem> xmlItem;
    int tabId = 0;
    std::string tabName;

    // The last part of picUrl that names a ".png" file, empty when none does.
    std::string GetCommunityFileName(bool removeExtension) const;
};

}  // namespace Tintora::Menu
