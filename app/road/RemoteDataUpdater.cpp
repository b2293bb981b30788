/*
 * Runs catalogue walks as coroutines that set the flags on each picture. Init starts the first
 * walk, which looks at the pictures not yet enabled and, when online, starts the timer for later
 * walks. CheckAssetSize enables a cached preview or hands a missing one to simpleDownloader, which
 * reports back through OnPreviewDownloaded. The flag _dataRecycling and walkCatalogue_ belong to
 * the walk under way, so walks must not overlap.
 */
#include "app/road/RemoteDataUpdater.hpp"

#include <filesystem>
#include <system_error>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/game/GameManager.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Remote {

using Struct::Vindel::Data::XmlItem;
using Utils::GameSessionData;

Engine::ContentService* RemoteDataUpdater::Content() const {
    if (content) return content;
    GameManager* app = GameManager::Instance.get();
    return app ? app->content.get() : nullptr;
}

const Configs::GameConfig* RemoteDataUpdater::Config() const {
    if (config) return config;
    GameManager* app = GameManager::Instance.get();
    return app ? app->config.get() : nullptr;
}

std::shared_ptr<Struct::Vindel::Categories> RemoteDataUpdater::Catalogue() const {
    if (catalogue) return catalogue();
    GameManager* app = GameManager::Instance.get();
    return app ? app->itemsData : nullptr;
}

bool RemoteDataUpdater::useOfflineData() const {
    const Configs::GameConfig* c = Config();
    return c && c->useOfflineData;
}

void RemoteDataUpdater::Init() {
    // Comes first, so that the old walk cannot queue more previews after the queue is emptied. A
    // download already taken from the queue still goes on.
    StopRoutines();
    categoryIdsOnDownloadedItems.clear();
    firstWalkDone_ = false;
    if (SimpleDownloader* downloader = simpleDownloader) downloader->ClearQueue();
    Engine::StartCoroutine(this, RecycleData(true));
}

void RemoteDataUpdater::ClearDownloadedHashset() { categoryIdsOnDownloadedItems.clear(); }

void RemoteDataUpdater::StopRoutines() {
    Engine::StopAllCoroutines(this);
    // A walk cut short must not keep later walks from starting.
    _dataRecycling = false;
    walkCatalogue_.reset();
}

bool RemoteDataUpdater::OwnPreviewExists(const XmlItem& item) const {
    // The name becomes a path in the data folder.
    if (!Struct::Vindel::Categories::IsSafeName(item.itemName)) return false;
    const Configs::GameConfig* c = Config();
    const bool freeOnly = !c || c->useOnlyFreeMode;
    const std::string path = freeOnly ? Utils::Pathes::GetPathToPreviewFreeMode(item.categoryId, item.itemName)
                                      : Utils::Pathes::GetPathToPreviewByNumbers(item.categoryId, item.itemName);
    // With the error code, a missing folder or an unreadable path gives false instead of throwing
    // in the middle of a walk.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

Engine::Routine RemoteDataUpdater::RecycleData(bool firstWalk) {
    if (!useOfflineData()) {
        co_await Engine::WaitUntil(
            [] { return GameSessionData::wasContentCatalogUpdated && GameSessionData::wasDataDeserialised; });
    }
    Engine::Log("Start recycle online data");
    _dataRecycling = true;
    // Held for the walk, so that a reload meanwhile does not pull the pictures away.
    walkCatalogue_ = Catalogue();
    if (walkCatalogue_) {
        // A copy of the list, so the loop stays valid even if the catalogue's own list changes
        // while a size query is awaited.
        const std::vector<std::shared_ptr<XmlItem>> items = walkCatalogue_->structure.items;
        for (const std::shared_ptr<XmlItem>& item : items) {
            if (!item) continue;
            // Checked on the first walk only: a saved preview enables even an online picture
            // without asking the service.
            if (firstWalk && OwnPreviewExists(*item)) item->enabled = true;
            if (item->enabled) continue;
            if (!item->isOnline) {
                item->enabled = true;
            } else if (!item->wasDownloaded && !item->isDownloading) {
                // Set before the query and kept while the picture is queued, so a later walk does
                // not ask for it again.
                item->isDownloading = true;
                co_await CheckAssetSize(item);
            }
        }
    }
    if (firstWalk) {
        Engine::Log("First recycle online data was finished");
        // Set before the event, so that its handlers already see wasFirstDataRecycled() as true.
        // Both happen even when there was no catalogue to walk.
        firstWalkDone_ = true;
        onFirstDataRecycled();
        if (!useOfflineData()) timer_ = Engine::StartCoroutine(this, ConstantUpdating(true));
    }
    _dataRecycling = false;
    walkCatalogue_.reset();
}

Engine::Routine RemoteDataUpdater::CheckAssetSize(std::shared_ptr<XmlItem> item) {
    const std::string key = Utils::Pathes::GetPreviewContentPath(item->categoryId, item->itemName);
    Engine::ContentService* service = Content();
    if (!service) {
        item->isDownloading = false;
        co_return;
    }
    Engine::Task<int64_t> query = service->GetDownloadSize(key);
    Engine::TaskResult<int64_t> size = co_await query;
    // A failed query clears the mark so that a later walk can ask again; a size of 0 means the
    // preview is already cached.
    if (!size.ok()) {
        item->isDownloading = false;
    } else if (size.value() == 0) {
        item->enabled = true;
    } else if (SimpleDownloader* downloader = simpleDownloader) {
        downloader->Download(item);
    } else {
        item->isDownloading = false;
    }
}

Engine::Routine RemoteDataUpdater::ConstantUpdating(bool first) {
    for (;;) {
        // With the default pause, the rounds come about 5, 15 and 25 seconds after the first walk,
        // and so on.
        co_await Engine::WaitForSeconds(first ? 5.0f : timeBetweenRecycle);
        first = false;
        if (!_dataRecycling) Engine::StartCoroutine(this, RecycleData(false));
        onOnlineDataRecycled();
    }
}

void RemoteDataUpdater::OnPreviewDownloaded(const XmlItem& item) {
    std::shared_ptr<Struct::Vindel::Categories> pages = Catalogue();
    if (!pages) return;
    // Tags carry names, which are looked up here as page indexes. Tags leading to 3, 3 and 0 add
    // just page 3: the set drops the repeat and 0 is passed over, as is an unknown name.
    for (const auto& tag : item.tags.tag) {
        auto found = pages->CategoriesDictionary.find(tag.name);
        if (found != pages->CategoriesDictionary.end() && found->second > 0)
            categoryIdsOnDownloadedItems.insert(found->second);
    }
}

void RemoteDataUpdater::VisitReferences(Engine::ReferenceVisitor& visit) { visit(simpleDownloader); }

}  // namespace Tintora::Remote
