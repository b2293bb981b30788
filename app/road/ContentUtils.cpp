/*
 * Decides whether content can be used now or must be downloaded, and drives the shared download
 * dialog accordingly. The coroutine checks the key, asks the service for the missing size of the
 * content and its dependencies, and then shows the failure stage, runs the caller's action or
 * starts a download. The service and the dialog are fetched through the accessors again after the
 * wait, not kept across it.
 */
#include "app/road/ContentUtils.hpp"

#include <vector>

#include "app/dialogs/CommonUiManager.hpp"
#include "app/game/GameManager.hpp"
#include "engine/content/ContentKey.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Utils {

namespace {

Engine::ContentService* contentOverride = nullptr;
Engine::Ref<Dialogs::CommonUiManager> uiOverride;

Dialogs::DownloadingBundleDialog* DownloadDialog() {
    Dialogs::CommonUiManager* ui = ContentUtils::uiManager();
    return ui ? ui->downloadDialog.get() : nullptr;
}

void ShowFailure(const std::string& path) {
    Dialogs::DownloadingBundleDialog* dialog = DownloadDialog();
    if (!dialog) return;
    dialog->content = ContentUtils::contentService();
    dialog->ShowDialog();
    dialog->ShowNotLoadedStage(path);
}

}  // namespace

void ContentUtils::SetContentService(Engine::ContentService* content) { contentOverride = content; }
void ContentUtils::SetUiManager(Dialogs::CommonUiManager* ui) { uiOverride = ui; }

Engine::ContentService* ContentUtils::contentService() {
    if (contentOverride) return contentOverride;
    GameManager* app = GameManager::Instance.get();
    return app ? app->content.get() : nullptr;
}

Dialogs::CommonUiManager* ContentUtils::uiManager() {
    // The override comes first, then the app object's shell, and a scene search only when neither
    // gives one.
    if (Dialogs::CommonUiManager* ui = uiOverride) return ui;
    if (GameManager* app = GameManager::Instance.get())
        if (Dialogs::CommonUiManager* ui = app->uiManager) return ui;
    return Engine::FindObjectOfType<Dialogs::CommonUiManager>(true);
}

// Both arguments are taken by value because the coroutine may outlive the caller's own copies
// while it waits for the sizes.
Engine::Task<void> ContentUtils::DownloadAssetOrDoActionIfAlreadyLoaded(std::string path, Action action) {
    // A key made from a picture name or a server answer must stay inside the cache.
    if (std::string why = Engine::ContentKeyError(path); !why.empty()) {
        Engine::LogError("Content key " + Engine::QuotedContentKey(path) + " refused: " + why);
        ShowFailure(path);
        co_return;
    }
    Engine::ContentService* content = contentService();
    if (!content) {
        Engine::LogError("No content service to ask for " + Engine::QuotedContentKey(path));
        ShowFailure(path);
        co_return;
    }
    // The picture's asset and its surroundings: cached only when all of them are.
    std::vector<Engine::Task<int64_t>> queries;
    for (const std::string& key : Dialogs::DownloadingBundleDialog::Dependencies(*content, path))
        queries.push_back(content->GetDownloadSize(key));
    int64_t missing = 0;
    bool failed = false;
    // A failed query does not stop the loop; the rest are still awaited and the failure is judged
    // once, below. Sizes of 0, 300 and 200 give missing = 500 and a download; all zeros give 0 and
    // run the action.
    for (const Engine::Task<int64_t>& query : queries) {
        Engine::TaskResult<int64_t> size = co_await query;
        if (!size.ok()) {
            failed = true;
        } else if (size.value() > 0) {
            missing += size.value();
        }
    }
    // The scene may have changed while the answers came: everything is looked up again.
    if (failed) {
        ShowFailure(path);
        co_return;
    }
    if (missing <= 0) {
        if (action) action();
        co_return;
    }
    if (Dialogs::DownloadingBundleDialog* dialog = DownloadDialog()) {
        dialog->content = contentService();
        dialog->ShowDialog();
        dialog->DownloadAsset(path);
    }
}

}  // namespace Tintora::Utils
