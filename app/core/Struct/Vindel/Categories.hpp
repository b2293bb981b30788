#pragma once
// The picture catalogue built from the category list and the picture list. A reload builds a
// new one; records are shared, so holders of the old pictures keep valid ones.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/core/Struct/Items.hpp"
#include "app/core/Struct/Vindel/Category.hpp"
#include "app/core/Struct/Vindel/Data/Data.hpp"
#include "app/core/Struct/Vindel/Tags/Tags.hpp"
#include "engine/storage/ParseResult.hpp"

namespace Tintora::Struct::Vindel {

class Categories : public Struct::Items {
public:
    std::vector<std::shared_ptr<Category>> categories;          // page order
    std::vector<std::shared_ptr<Data::XmlItem>> allItems;       // file order
    std::unordered_map<std::string, int> CategoriesDictionary;  // key title -> page index
    Data::Data structure;
    Tags::Tags structureTags;

    // Builds the pages from "my_tags.xml" text, replacing any held before.
    Engine::ParseResult DeserializationTags(std::string_view text);
    // Fills the pages from "my_data.xml" text; pictures with unsafe names are left out.
    Engine::ParseResult DeserializationData(std::string_view text);

    // A picture name becomes a file and content-key name: no separators, "..", NUL or leading ".".
    static bool IsSafeName(std::string_view name);

    int GetCompletedCollectionsCount() const override { return 0; }
    std::string GetCollectionName(int collectionId) const override;
    std::shared_ptr<Item> FindItem(int categoryId, const std::string& itemName) const override;
    bool GetFreshDailyPic(int& collectionId, std::string& itemName) const override;
};

}  // namespace Tintora::Struct::Vindel
