/*
 * Shows a share dialog whose buttons copy text, open the file's folder or save a copy, and reports
 * one result per request. Share stores the request and callback and shows the sheet; a button or
 * the back key calls Choose, which does the work and passes the result to Finish. Finish takes the
 * sheet down and posts the callback to the main thread. The stored request must stay unchanged
 * while the sheet is up, because the buttons read it when clicked.
 */
#include "engine/services/ShareSheet.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/core/BackKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/Intents.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/services/PhotoGallery.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {
namespace {

const Color kInk(0.16f, 0.18f, 0.24f, 1.0f);
const Color kMuted(0.40f, 0.43f, 0.50f, 1.0f);
const Color kAccent(0.24f, 0.55f, 1.0f, 1.0f);
const Color kSoft(0.93f, 0.95f, 0.97f, 1.0f);

// Text "Look" with url "u.example" gives "Look u.example"; if the text already contains the url,
// the text is used alone. The result is empty only when both are, which ShowSheet uses to decide
// on the copy button.
std::string ClipboardText(const ShareRequest& r) {
    if (r.text.empty()) return r.url;
    // Apps often put the link in the text too; it is pasted once.
    if (r.url.empty() || r.text.find(r.url) != std::string::npos) return r.text;
    return r.text + " " + r.url;
}

}  // namespace

ShareSheet::~ShareSheet() {
    // The back key handler captures this, so it has to go before the object does.
    BackKey::Release(this);
    if (GameObject* go = sheet_.get()) {
        // Inactive at once: its buttons call back into this object.
        go->SetActive(false);
        Destroy(go);
    }
}

bool ShareSheet::HasTargetApp(std::string_view appId) const {
    // An empty id matches nothing, even if the list holds an empty entry.
    for (const std::string& app : targetApps)
        if (!appId.empty() && app == appId) return true;
    return false;
}

void ShareSheet::Share(const ShareRequest& request, Callback done) {
    // The refusal is answered directly and not through Finish, which would close the sheet on
    // screen and use up the first caller's callback.
    if (IsSheetShowing()) {
        ShareResult r;
        r.error = "a share sheet is already showing";
        MainThread::Post([done = std::move(done), r] {
            if (done) done(r);
        });
        return;
    }
    // Stored before the target check, because Finish answers whatever pending_ holds. A target app
    // that is found changes nothing further: the sheet is shown all the same.
    request_ = request;
    pending_ = std::move(done);
    if (!request.targetApp.empty() && !HasTargetApp(request.targetApp)) {
        ShareResult r;
        r.error = "no app " + request.targetApp + " on this device";
        return Finish(std::move(r));
    }
    ShowSheet();
}

bool ShareSheet::IsSheetShowing() const {
    GameObject* go = sheet_.get();
    return go && !go->isDestroying();
}

GameObject* ShareSheet::sheet() const { return IsSheetShowing() ? sheet_.get() : nullptr; }

void ShareSheet::ShowSheet() {
    GameObject* root = OverlayUi::CreateRoot("ShareSheet");
    sheet_ = root;
    UI::RectTransform* card = OverlayUi::MakeCard(root->transform(), {900, 760});
    OverlayUi::MakeLabel(card, "Title",
                         request_.subject.empty() ? OverlayUi::Say("System/Share/Title", "Share") : request_.subject,
                         50, {0, 290}, {780, 90}, kInk);
    // A file takes precedence here: its name is shown even when there is text to copy as well.
    std::string what = request_.filePath.empty() ? ClipboardText(request_)
                                                 : std::filesystem::path(request_.filePath).filename().string();
    OverlayUi::MakeLabel(card, "Body", what, 32, {0, 200}, {780, 70}, kMuted);

    bool hasText = !ClipboardText(request_).empty();
    bool hasFile = !request_.filePath.empty();
    // Rows are 100 high and 125 apart, and an absent one leaves no gap. With text and a file the
    // three buttons sit at 80, -45 and -170; with a file alone, at 80 and -45. Cancel stays at
    // -300, clear of the lowest row.
    float y = 80;
    if (hasText) {
        OverlayUi::MakeButton(card, "CopyButton", OverlayUi::Say("System/Share/Copy", "Copy to clipboard"), {0, y},
                              {700, 100}, kAccent, Color::white())
            ->onClick.Subscribe([this] { Choose("clipboard"); });
        y -= 125;
    }
    if (hasFile) {
        OverlayUi::MakeButton(card, "OpenFolderButton", OverlayUi::Say("System/Share/OpenFolder", "Open folder"),
                              {0, y}, {700, 100}, kSoft, kInk)
            ->onClick.Subscribe([this] { Choose("folder"); });
        y -= 125;
        OverlayUi::MakeButton(card, "SaveAsButton", OverlayUi::Say("System/Share/SaveAs", "Save a copy as\xE2\x80\xA6"),
                              {0, y}, {700, 100}, kSoft, kInk)
            ->onClick.Subscribe([this] { Choose("save_as"); });
    }
    OverlayUi::MakeButton(card, "CancelButton", OverlayUi::Say("System/Share/Cancel", "Cancel"), {0, -300}, {700, 90},
                          Color::white(), kMuted)
        ->onClick.Subscribe([this] { Choose(""); });
    BackKey::Take(this, [this] {
        if (IsSheetShowing()) Choose("");
    });
}

// An empty target means cancelled. The check drops a second click that arrives after Finish has
// let go of the sheet.
void ShareSheet::Choose(const std::string& target) {
    if (!IsSheetShowing()) return;
    ShareResult r;
    r.target = target;
    if (target.empty()) {
        r.error = "cancelled";
    } else if (target == "clipboard") {
        r.ok = SDL_SetClipboardText(ClipboardText(request_).c_str()) == 0;
        if (!r.ok) r.error = std::string("cannot set the clipboard: ") + SDL_GetError();
    } else if (target == "folder") {
        std::string folder = std::filesystem::path(request_.filePath).parent_path().string();
        // A bare file name has no parent path, so "a.png" opens the current folder, ".".
        r.ok = Intents::OpenPath(folder.empty() ? "." : folder);
        if (!r.ok) r.error = "cannot open " + folder;
    } else if (target == "save_as") {
        r = SaveCopy(request_.filePath);
    }
    Finish(std::move(r));
}

void ShareSheet::Finish(ShareResult result) {
    // Also runs with no sheet up, when Share refuses a target app. The sheet reference and
    // pending_ are cleared before the answer is posted, so the callback can start another share.
    // Cancelling carries an error text and is therefore logged too.
    BackKey::Release(this);
    if (GameObject* go = sheet_.get()) Destroy(go);
    sheet_.Reset();
    if (!result.ok && !result.error.empty()) LogWarning("Share: " + result.error);
    Callback cb = std::move(pending_);
    pending_ = nullptr;
    if (cb) MainThread::Post([cb = std::move(cb), result = std::move(result)] { cb(result); });
}

ShareResult ShareSheet::SaveCopy(const std::string& source) {
    ShareResult r;
    r.target = "save_as";
    FileData data = ReadFile(source);
    if (!data) {
        r.error = data.error.empty() ? "cannot read " + source : data.error;
        return r;
    }
    std::string fileName = std::filesystem::path(source).filename().string();
    std::string pictures = PhotoGallery::PicturesFolder();
    // A source ending in '/' has no file name. Any kind of file is accepted, since the bytes are
    // copied as they are, straight into the pictures folder with no album.
    if (fileName.empty() || pictures.empty()) {
        r.error = pictures.empty() ? "no pictures folder (HOME is not set)" : "no file name in " + source;
        return r;
    }
    GallerySaveResult saved = PhotoGallery::SaveUnderFreeName(*data.bytes, pictures, fileName);
    r.ok = saved.ok;
    // The path can differ from the source's name: if "a.png" is taken, the copy is reported as "a
    // (1).png".
    r.path = std::move(saved.path);
    r.error = std::move(saved.error);
    return r;
}

}  // namespace Engine
