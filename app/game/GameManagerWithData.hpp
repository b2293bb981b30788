#pragma once
// The app object with its catalogue type: the catalogue with the saved progress, and the two
// community lists, which exist (empty) even before their files are read.
#include <memory>
#include <string>
#include <vector>

#include "app/core/PublishedImagesData.hpp"
#include "app/core/RatedImagesData.hpp"
#include "app/core/Struct/ItemToSave.hpp"
#include "app/game/GameManagerCore.hpp"

namespace Tintora::Core {

template <class T>
class GameManagerWithData : public GameManagerCore {
    ENGINE_COMPONENT_BASE(GameManagerWithData)
public:
    // Replaced by a new catalogue on every load; holders of the old one keep it alive.
    std::shared_ptr<T> itemsData;
    RatedImagesData ratedImagesData;
    PublishedImagesData publishedImagesData;

    virtual void LoadSavedData() = 0;
    virtual std::vector<Struct::ItemToSave> GetNextItems(int currentCollectionId,
                                                         const std::string& currentItemName) = 0;
    virtual void LoadLocalItemsData() = 0;
};

}  // namespace Tintora::Core
