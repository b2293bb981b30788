/*
 * Downloads a picture with its surroundings and shows the progress, then either reports success
 * and closes or offers a retry. DownloadAsset starts DownloadRoutine, which asks the content
 * service for each key from Dependencies, sums their bytes into one bar every frame and checks the
 * results at the end. A failure goes to ShowNotLoadedStage, whose button leads back to
 * DownloadAsset with the same path. ShowDialog only resets the stages and does not start a
 * download, and content must be set before one can succeed.
 */
#include "app/dialogs/DownloadingBundleDialog.hpp"

#include "app/core/Utils/Pathes.hpp"

#include "engine/content/ContentService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Dialogs {

namespace {

void SetStage(Engine::UI::CanvasGroup* stage, bool shown) {
    if (!stage) return;
    stage->alpha = shown ? 1.0f : 0.0f;
    stage->gameObject()->SetActive(shown);
}

// One catalogue that lists the key is enough. The shipped one is asked first, and a remote id
// without a catalogue is skipped.
bool Listed(const Engine::ContentService& content, const std::string& key) {
    if (content.shippedCatalog().Find(key)) return true;
    for (const std::string& id : content.remoteCatalogIds())
        if (const Engine::ContentCatalog* catalog = content.remoteCatalog(id); catalog && catalog->Find(key))
            return true;
    return false;
}

}  // namespace

// The path comes first and is kept even if unlisted. Surroundings are filtered because a single
// failed download fails the whole set: with only "3/cat_back.asset" listed, "3/cat.asset" gives
// those two keys and no raster layers.
std::vector<std::string> DownloadingBundleDialog::Dependencies(const Engine::ContentService& content,
                                                               const std::string& path) {
    std::vector<std::string> keys = {path};
    for (std::string& key : Utils::Pathes::GetSurroundContentKeys(path))
        if (Listed(content, key)) keys.push_back(std::move(key));
    return keys;
}

void DownloadingBundleDialog::ShowDialog() {
    HideNotLoadedStage();
    // Drops the handler of an earlier failure, which still holds that failure's path.
    if (Engine::UI::Button* retry = retryButton) retry->onClick.Clear();
    DialogManager::ShowDialog();
}

void DownloadingBundleDialog::SetProgress(float progress) {
    if (Engine::UI::Image* fill = progressFill) fill->SetFillAmount(progress);
    if (Engine::UI::Image* icon = progressIcon) icon->SetFillAmount(progress);
    if (Engine::UI::Text* text = progressText) {
        // Truncated, so 100% shows only once the download has really ended.
        const int percent = static_cast<int>(progress * 100.0f);
        text->SetText(std::to_string(percent) + "%");
    }
}

void DownloadingBundleDialog::HideNotLoadedStage() {
    SetProgress(0.0f);
    SetStage(notLoadedStage, false);
    SetStage(loadingStage, true);
}

void DownloadingBundleDialog::ShowNotLoadedStage(const std::string& path) {
    currentPath_ = path;
    SetStage(loadingStage, false);
    SetStage(notLoadedStage, true);
    if (Engine::UI::Button* retry = retryButton) {
        // Cleared first, so repeated failures leave one handler and a tap starts one download. The
        // path is captured by value because the tap comes long after this call.
        retry->onClick.Clear();
        retry->onClick.Subscribe([this, path] {
            HideNotLoadedStage();
            DownloadAsset(path);
        });
    }
}

void DownloadingBundleDialog::DownloadAsset(const std::string& path) {
    currentPath_ = path;
    // An earlier routine is stopped so that two of them never drive the same bar.
    Engine::StopCoroutine(downloading_);
    downloading_ = Engine::StartCoroutine(this, DownloadRoutine(path));
}

void DownloadingBundleDialog::GoToColoring() {
    if (onSuccessDownloaded) onSuccessDownloaded();
    CloseDialogInstantly();
}

// The path is taken by value: the coroutine keeps it in its frame, where a reference could dangle
// after the first wait.
Engine::Routine DownloadingBundleDialog::DownloadRoutine(std::string path) {
    if (!content) {
        Engine::LogError("No content service to download \"" + path + "\" with");
        ShowNotLoadedStage(path);
        co_return;
    }
    // The picture and its surroundings together; one bar for all of their bytes.
    std::vector<Engine::ContentDownload> downloads;
    // All downloads are requested before the first wait. If they are all done by then, the loop
    // below is skipped.
    for (const std::string& key : Dependencies(*content, path)) downloads.push_back(content->Download(key));
    auto allDone = [&downloads] {
        for (const auto& d : downloads)
            if (!d.isDone()) return false;
        return true;
    };
    // The stage opens on "0%"; the bar moves from the next frame on.
    while (!allDone()) {
        co_await Engine::NextFrame();
        // Checked again after the frame, so a finished set goes straight to its results.
        if (allDone()) break;
        uint64_t total = 0, done = 0;
        for (const auto& d : downloads) {
            total += d.totalBytes();
            // A finished download counts with its full size. With sizes 300 and 100, the first
            // done and the second at 50, the bar gets 350 / 400 = 0.875 and the text reads 87%.
            done += d.isDone() ? d.totalBytes() : d.downloadedBytes();
        }
        // An unknown total counts as nothing done yet; 100% only once everything is in.
        const float progress = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
        // The cap keeps the text at 99% while a download is still open, even when all bytes are
        // counted.
        SetProgress(progress < 1.0f ? progress : 0.999f);
    }
    // The first failure ends the routine without the success callback, and the dialog stays open.
    // A retry requests the whole set again.
    for (const auto& d : downloads) {
        if (!d.task().result().ok()) {
            Engine::LogWarning("Download of \"" + d.key() + "\" failed: " + d.task().result().error());
            ShowNotLoadedStage(path);
            co_return;
        }
    }
    SetProgress(1.0f);
    // The callback runs before the dialog closes, as in GoToColoring.
    if (onSuccessDownloaded) onSuccessDownloaded();
    CloseDialogInstantly();
}

void DownloadingBundleDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    DialogManager::VisitReferences(visit);
    visit(loadingStage);
    visit(notLoadedStage);
    visit(retryButton);
    visit(progressFill);
    visit(progressIcon);
    visit(progressText);
}

}  // namespace Tintora::Dialogs
