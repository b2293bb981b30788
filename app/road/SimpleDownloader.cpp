/*
 * Works through a queue of pictures in a single endless coroutine, begun in Start. Download only
 * appends; the loop takes the front picture, awaits its whole download and then takes the next,
 * which keeps downloads from overlapping. The outcome is left in the picture's flags, and a
 * success is also reported to remoteDataUpdater.
 */
#include "app/road/SimpleDownloader.hpp"

#include "app/core/Struct/Vindel/Data/XmlItem.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/game/GameManager.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Remote {

void SimpleDownloader::Download(std::shared_ptr<Struct::Vindel::Data::XmlItem> item) {
    // Null is dropped here, since DownloadImage reads the picture unchecked.
    if (item) _downloadableQueue.push_back(std::move(item));
}

void SimpleDownloader::ClearQueue() { _downloadableQueue.clear(); }

void SimpleDownloader::Start() { Engine::StartCoroutine(this, DownloadLoop()); }

Engine::Routine SimpleDownloader::DownloadLoop() {
    for (;;) {
        if (_downloadableQueue.empty()) {
            // Without this wait an empty queue would spin the loop forever and block the frame.
            co_await Engine::NextFrame();
            continue;
        }
        // Taken out before the download starts, so ClearQueue drops waiting pictures only.
        std::shared_ptr<Struct::Vindel::Data::XmlItem> item = std::move(_downloadableQueue.front());
        _downloadableQueue.pop_front();
        co_await DownloadImage(std::move(item));
    }
}

Engine::Routine SimpleDownloader::DownloadImage(std::shared_ptr<Struct::Vindel::Data::XmlItem> item) {
    current_ = item;
    const std::string key = Utils::Pathes::GetPreviewContentPath(item->categoryId, item->itemName);
    bool ok = false;
    Engine::ContentService* service = content;
    if (!service)
        if (GameManager* app = GameManager::Instance.get()) service = app->content.get();
    if (service) {
        Engine::ContentDownload download = service->Download(key);
        Engine::Task<void> task = download.task();
        Engine::TaskResult<void> result = co_await task;
        ok = result.ok();
    } else {
        Engine::LogError("No content service to download " + key + " with");
    }
    // Cleared before the report, so the updater sees no current download while it is told.
    current_.reset();
    if (ok) {
        item->wasDownloaded = true;
        if (RemoteDataUpdater* updater = remoteDataUpdater) updater->OnPreviewDownloaded(*item);
    } else {
        // A later walk asks again.
        item->isDownloading = false;
    }
}

void SimpleDownloader::VisitReferences(Engine::ReferenceVisitor& visit) { visit(remoteDataUpdater); }

}  // namespace Tintora::Remote
