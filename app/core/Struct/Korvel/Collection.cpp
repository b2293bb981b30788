/*
 * Finds pictures by name and inserts them into an ordered list, passing over null entries when
 * searching.
 */
#include "app/core/Struct/Korvel/Collection.hpp"

namespace Tintora::Struct::Korvel {

bool Collection::HasItem(const std::string& itemName) const {
    for (const auto& item : items)
        if (item && item->itemName == itemName) return true;
    return false;
}

void Collection::InsertItem(std::shared_ptr<Item> item, int siblingId) {
    // With three pictures, 1 inserts before the second, while 3 or -1 appends.
    if (siblingId < 0 || siblingId >= static_cast<int>(items.size()))
        items.push_back(std::move(item));
    else
        items.insert(items.begin() + siblingId, std::move(item));
}

}  // namespace Tintora::Struct::Korvel
