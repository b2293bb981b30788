#pragma once
// A picture together with its collection, as the preparation tool lists pictures.
#include <string>

#include "app/core/Struct/Item.hpp"

namespace Tintora::Struct {

class LibraryItem : public Item {
public:
    int collectionId = 0;
    std::string collectionName;

    LibraryItem() = default;
    LibraryItem(const Item& item, int collection, std::string name)
        : Item(item), collectionId(collection), collectionName(std::move(name)) {}
};

}  // namespace Tintora::Struct
