#pragma once
// One collection of the tool's catalogue: its pictures in order, its look and its names.
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Korvel/CollectionInfo.hpp"

namespace Tintora::Struct::Korvel {

class Collection {
public:
    int collectionId = 0;
    std::string collectionName;
    CollectionInfo info;
    std::vector<std::shared_ptr<Item>> items;

    Collection() = default;
    Collection(int id, std::vector<std::shared_ptr<Item>> pictures) : collectionId(id), items(std::move(pictures)) {}
    Collection(int id, std::string name) : collectionId(id), collectionName(std::move(name)) {}

    bool HasItem(const std::string& itemName) const;
    // At index siblingId; at the end when siblingId is past the last index (or negative).
    void InsertItem(std::shared_ptr<Item> item, int siblingId);
};

}  // namespace Tintora::Struct::Korvel
