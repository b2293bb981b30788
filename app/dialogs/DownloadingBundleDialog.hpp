#pragma once
// Shows the download of a picture's content: a progress fill, a percent text, and a failure
// stage whose retry button starts the same download again. It never closes by itself after a
// failure.
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/DialogManager.hpp"
#include "engine/routine/RoutineHandle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {
class ContentService;
class Routine;
}  // namespace Engine

namespace Tintora::Dialogs {

class DownloadingBundleDialog : public DialogManager {
    ENGINE_COMPONENT(DownloadingBundleDialog)
public:
    Engine::Ref<Engine::UI::CanvasGroup> loadingStage;
    Engine::Ref<Engine::UI::CanvasGroup> notLoadedStage;
    Engine::Ref<Engine::UI::Button> retryButton;
    // Set by the caller before each download; runs once the content is in the cache.
    std::function<void()> onSuccessDownloaded;
    Engine::Ref<Engine::UI::Image> progressFill;
    Engine::Ref<Engine::UI::Image> progressIcon;
    Engine::Ref<Engine::UI::Text> progressText;
    // The service downloads go through; set by the content helper before it drives the dialog.
    Engine::ContentService* content = nullptr;

    void ShowDialog() override;
    void HideNotLoadedStage();
    void ShowNotLoadedStage(const std::string& path);
    void DownloadAsset(const std::string& path);
    void GoToColoring();

    // What a download of `path` fetches: the key itself and, for a picture's vector asset
    // ("cid/name.asset"), its surroundings that a catalogue of `content` lists (background
    // asset, raster back and front layers).
    static std::vector<std::string> Dependencies(const Engine::ContentService& content, const std::string& path);

    // The key of the download shown last, for the retry and for tests.
    const std::string& currentPath() const { return currentPath_; }
    bool isDownloading() const { return downloading_.IsRunning(); }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

private:
    Engine::Routine DownloadRoutine(std::string path);
    void SetProgress(float progress);

    Engine::RoutineHandle downloading_;
    std::string currentPath_;
};

}  // namespace Tintora::Dialogs
