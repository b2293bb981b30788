#pragma once
// Makes sure a piece of content is in the cache before it is used: acts at once when it is
// there, otherwise downloads it with the shared download dialog (progress, retry on failure).
#include <functional>
#include <string>

#include "engine/routine/Task.hpp"

namespace Engine {
class ContentService;
}
namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Utils {

class ContentUtils {
public:
    using Action = std::function<void()>;

    // Returns at once. `path` is a content key; `action` runs only when the content is already
    // cached. After a download the dialog's onSuccessDownloaded runs instead, so callers set it
    // (normally to the same step) before they call this.
    static Engine::Task<void> DownloadAssetOrDoActionIfAlreadyLoaded(std::string path, Action action);

    // What the helper works with: the app object's content service and UI shell, unless set
    // here (null clears an override).
    static void SetContentService(Engine::ContentService* content);
    static void SetUiManager(Dialogs::CommonUiManager* ui);
    static Engine::ContentService* contentService();
    static Dialogs::CommonUiManager* uiManager();
};

}  // namespace Tintora::Utils
