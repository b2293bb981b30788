#include "app/dialogs/DownloadingBundleDialog.hpp"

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

}  // namespace

void DownloadingBundleDialog::ShowDialog() {
    HideNotLoadedStage();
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
        retry->onClick.Clear();
        retry->onClick.Subscribe([this, path] {
            HideNotLoadedStage();
            DownloadAsset(path);
        });
    }
}

void DownloadingBundleDialog::DownloadAsset(const std::string& path) {
    currentPath_ = path;
    Engine::StopCoroutine(downloading_);
    downloading_ = Engine::StartCoroutine(this, DownloadRoutine(path));
}

void DownloadingBundleDialog::GoToColoring() {
    if (onSuccessDownloaded) onSuccessDownloaded();
    CloseDialogInstantly();
}

Engine::Routine DownloadingBundleDialog::DownloadRoutine(std::string path) {
    if (!content) {
        Engine::LogError("No content service to download \"" + path + "\" with");
        ShowNotLoadedStage(path);
        co_return;
    }
    Engine::ContentDownload download = content->Download(path);
    while (!download.isDone()) {
        const uint64_t total = download.totalBytes();
        // An unknown total counts as nothing done yet.
        const float progress =
            total > 0 ? static_cast<float>(download.downloadedBytes()) / static_cast<float>(total) : 0.0f;
        SetProgress(progress < 1.0f ? progress : 0.999f);
        co_await Engine::NextFrame();
    }
    if (download.task().result().ok()) {
        SetProgress(1.0f);
        if (onSuccessDownloaded) onSuccessDownloaded();
        CloseDialogInstantly();
    } else {
        Engine::LogWarning("Download of \"" + path + "\" failed: " + download.task().result().error());
        ShowNotLoadedStage(path);
    }
}

void DownloadingBundleDialog::RemapReferences(const Engine::CloneMap& map) {
    DialogManager::RemapReferences(map);
    map.Remap(loadingStage);
    map.Remap(notLoadedStage);
    map.Remap(retryButton);
    map.Remap(progressFill);
    map.Remap(progressIcon);
    map.Remap(progressText);
}

}  // namespace Tintora::Dialogs
