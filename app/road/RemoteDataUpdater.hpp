#pragma once
// Walks the picture catalogue and marks the pictures the gallery can show: those coloured
// before, those shipped, and online ones whose preview is cached. Missing previews are asked
// about one at a time and queued for the downloader. The first walk lets the menu build its
// pages; later walks, on a timer, find previews that have arrived meanwhile.
#include <functional>
#include <memory>
#include <set>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineHandle.hpp"

namespace Engine {
class ContentService;
}
namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Struct::Vindel {
class Categories;
namespace Data {
class XmlItem;
}
}  // namespace Tintora::Struct::Vindel

namespace Tintora::Remote {

class SimpleDownloader;

class RemoteDataUpdater : public Engine::Component {
    ENGINE_COMPONENT(RemoteDataUpdater)
public:
    using CatalogueSource = std::function<std::shared_ptr<Struct::Vindel::Categories>()>;

    Engine::Ref<SimpleDownloader> simpleDownloader;
    // Raised at the start of every later walk.
    Engine::Event<> onOnlineDataRecycled;
    // Raised when the first walk has ended.
    Engine::Event<> onFirstDataRecycled;
    float timeBetweenRecycle = 10.0f;
    bool _dataRecycling = false;
    // Page indexes that received newly downloaded pictures; page 0 is never listed.
    std::set<int> categoryIdsOnDownloadedItems;

    // The content service, the run's config and the current catalogue (asked at the start of
    // every walk, since a reload replaces it); the app object's when not set.
    Engine::ContentService* content = nullptr;
    const Configs::GameConfig* config = nullptr;
    CatalogueSource catalogue;

    // Once the catalogue has been read: forget earlier downloads, empty the queue, first walk.
    void Init();
    void ClearDownloadedHashset();
    // Ends the walk under way and the timer (the menu does this when it is entered again).
    void StopRoutines();

    // True from the end of the first walk until the next Init.
    bool wasFirstDataRecycled() const { return firstWalkDone_; }

    // The downloader's report of a preview that is now in the cache.
    void OnPreviewDownloaded(const Struct::Vindel::Data::XmlItem& item);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    Engine::Routine RecycleData(bool firstWalk);
    Engine::Routine CheckAssetSize(std::shared_ptr<Struct::Vindel::Data::XmlItem> item);
    Engine::Routine ConstantUpdating(bool first);
    bool OwnPreviewExists(const Struct::Vindel::Data::XmlItem& item) const;
    bool useOfflineData() const;
    Engine::ContentService* Content() const;
    const Configs::GameConfig* Config() const;
    std::shared_ptr<Struct::Vindel::Categories> Catalogue() const;

    std::shared_ptr<Struct::Vindel::Categories> walkCatalogue_;
    Engine::RoutineHandle timer_;
    bool firstWalkDone_ = false;
};

}  // namespace Tintora::Remote
