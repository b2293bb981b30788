#pragma once
// The catalogue as collections of pictures, read and written as JSON by the preparation tool.
// The gallery does not use it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Struct/Items.hpp"
#include "app/core/Struct/Korvel/Collection.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/ParseResult.hpp"

namespace Tintora::Struct::Korvel {

class Collections : public Struct::Items {
public:
    int apiVersion = 0;
    std::vector<std::shared_ptr<Collection>> collections;  // catalogue order

    std::shared_ptr<Collection> GetCollectionById(int collectionId) const;
    int GetCollectionSiblingId(int collectionId) const;
    // Every picture of the collection is finished in the saved progress.
    bool IsComplete(int collectionId) const;
    int GetCompletedCollectionsCount() const override;
    std::string GetCollectionName(int collectionId) const override;
    std::shared_ptr<Item> FindItem(int collectionId, const std::string& itemName) const override;
    // A free picture of a regular collection (not collection 0), both walks starting at random
    // places; -1 and empty text when there is none.
    bool GetFreshDailyPic(int& collectionId, std::string& itemName) const override;
    // The first collection not complete; the last one when all are; null when there are none.
    std::shared_ptr<Collection> GetFirstUncompletedCollection() const;
    void InsertCollection(std::shared_ptr<Collection> collection, int siblingId);

    std::string ToJsonText() const;
    // Replaces what is held. Pictures whose names are not safe file names are left out with a
    // warning; a text that does not parse leaves the catalogue untouched.
    Engine::ParseResult FromJsonText(std::string_view text);
    // Written whole and atomically.
    Engine::FileResult Save(const std::string& path) const;
    // A missing file is Empty; one that does not parse is an error and is left as it is.
    Engine::ParseResult Load(const std::string& path);
};

}  // namespace Tintora::Struct::Korvel
