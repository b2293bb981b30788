#pragma once
// The desktop share sheet, drawn in-app: copy the text and link to the clipboard, open the
// shared file's folder, or save a copy of the file in the pictures folder.
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/services/IShareSheet.hpp"

namespace Engine {
class GameObject;

class ShareSheet : public IShareSheet {
public:
    ShareSheet() = default;
    ~ShareSheet() override;
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    // A request for a target app fails at once: the desktop has none of the phone's apps,
    // unless the app is one of `targetApps`; the sheet then opens as for any share.
    void Share(const ShareRequest& request, Callback done) override;
    bool HasTargetApp(std::string_view appId) const override;

    // The phone apps this desktop stands in for (a setting); none by default.
    std::vector<std::string> targetApps;

    bool IsSheetShowing() const;
    // The sheet's overlay root while it shows (buttons "CopyButton", "OpenFolderButton",
    // "SaveAsButton", "CancelButton").
    GameObject* sheet() const;

    // Copies `source` into the pictures folder under its own name, or with the first free
    // " (N)" before the extension when that is taken; never replaces a file.
    static ShareResult SaveCopy(const std::string& source);

private:
    void ShowSheet();
    void Choose(const std::string& target);
    void Finish(ShareResult result);

    ShareRequest request_;
    Ref<GameObject> sheet_;
    Callback pending_;
};

}  // namespace Engine
