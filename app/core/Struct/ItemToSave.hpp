#pragma once
#include <string>

namespace Tintora::Struct {

class ItemToSave {
public:
    int collectionId = 0;
    std::string itemName;

    ItemToSave() = default;
    ItemToSave(int id, std::string name) : collectionId(id), itemName(std::move(name)) {}

    // Same collection and the same name, case-sensitive; subclasses compare the same way.
    bool operator==(const ItemToSave& other) const {
        return collectionId == other.collectionId && itemName == other.itemName;
    }

    template <class V>
    void Visit(V& v) {
        v("collectionId", collectionId);
        v("itemName", itemName);
    }
};

}  // namespace Tintora::Struct
