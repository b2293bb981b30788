/*
 * Points one camera at a render target with a layer mask, renders, and reads the pixels back.
 * Previews and the shared image then go through WriteInBackground, which marks the path pending,
 * encodes, writes and clears the mark; the gallery save encodes by itself and reports through
 * callbacks. The camera's target and mask are shared state: they stay as the last call left them,
 * and GetShareImageBytes depends on that.
 */
#include "app/coloring/PreviewManager.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/services/PhotoGallery.hpp"
#include "engine/storage/FileIO.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {
// Counts writes per path instead of keeping a set, because a path can be queued again before its
// first write ends. With two saves queued the count is 2; the first to finish leaves 1, so the
// path stays pending until the second erases it.
std::map<std::string, int>& Pending() {
    static std::map<std::string, int> pending;
    return pending;
}
void AddPending(const std::string& path) { ++Pending()[path]; }
void RemovePending(const std::string& path) {
    auto it = Pending().find(path);
    if (it != Pending().end() && --it->second <= 0) Pending().erase(it);
}
}  // namespace

bool PreviewManager::IsPending(const std::string& path) { return Pending().count(path) > 0; }

// Counts writes, not paths: two queued saves of one file give 2.
int PreviewManager::PendingCount() {
    int n = 0;
    for (const auto& [path, count] : Pending()) n += count;
    return n;
}

// 9:05:07 gives "9-5-7.png". The name holds no date, so saves at the same time on different days
// get the same name.
std::string PreviewManager::GalleryFileName(const DateTime& time) {
    return std::to_string(time.hour) + "-" + std::to_string(time.minute) + "-" + std::to_string(time.second) + ".png";
}

// Half the shorter side becomes the orthographic size: 1536 x 2048 gives 768 and IsVertical true.
// IsVertical must be set before SetOffset, which uses it to choose the axis. A square counts as
// not vertical.
void PreviewManager::InitCamera(float width, float height, float offset) {
    if (!previewCamera) return;
    previewCamera->orthographicSize = std::min(width, height) / 2.0f;
    IsVertical = width < height;
    SetOffset(offset);
}

void PreviewManager::SetOffset(float offset) {
    transform()->SetPosition(IsVertical ? Vector3(0, offset, -20) : Vector3(offset, 0, -20));
}

float PreviewManager::GetOffset() const {
    const Vector3 p = transform()->position();
    return IsVertical ? p.y : p.x;
}

Image PreviewManager::RenderInto(const std::shared_ptr<RenderTexture>& target, uint32_t mask) {
    Camera* camera = previewCamera.get();
    if (!camera || !target) return {};
    camera->targetTexture = target;
    camera->cullingMask = mask;
    camera->Render();
    return target->ReadPixels();
}

void PreviewManager::MakePreview() { PreviewTexture = RenderInto(previewRT, PreviewMask); }

// True means only that the write was queued; a later encoding or write failure is logged and does
// not reach the caller. The image is taken by value, so PreviewTexture and SharedTexture keep
// their pixels when this copy is moved to the encoder.
bool PreviewManager::WriteInBackground(Image image, const std::string& path) {
    if (image.empty()) {
        LogError("[Coloring] nothing rendered for " + path);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Must come before EncodeAsync, or the callback could clear the mark before it was set.
    AddPending(path);
    Png::EncodeAsync(std::move(image), [path](std::string png) {
        if (png.empty()) {
            LogError("[Coloring] image not encoded: " + path);
        } else if (FileResult r = AtomicWrite(path, png); !r.ok) {
            LogError("[Coloring] image not written: " + r.error);
        }
        // Runs after failures too; otherwise a failed file would stay pending and its readers
        // would go on waiting.
        RemovePending(path);
    });
    return true;
}

bool PreviewManager::SavePreviewFreeMode() {
    MakePreview();
    return WriteInBackground(PreviewTexture, Utils::Pathes::GetPathToCurrentPreviewFreeMode());
}

bool PreviewManager::SavePreviewByNumbers() {
    MakePreview();
    return WriteInBackground(PreviewTexture, Utils::Pathes::GetPathToCurrentPreviewByNumbers());
}

// The path comes back even when nothing was rendered, and the file may still be pending then, so
// check IsPending before opening it.
std::string PreviewManager::MakeSharedImage() {
    SharedTexture = RenderInto(shareRT, ImageMask);
    const std::string path = Utils::Pathes::GetPathToShareImage();
    WriteInBackground(SharedTexture, path);
    if (previewCamera) previewCamera->cullingMask = PreviewMask;
    return path;
}

// Encodes before returning, with no file involved. It sets neither target nor mask first: right
// after MakeSharedImage it renders shareRT with PreviewMask. Without a camera or target the string
// is empty.
std::string PreviewManager::GetShareImageBytes() {
    std::string png;
    if (Camera* camera = previewCamera.get(); camera && camera->targetTexture) {
        camera->Render();
        PreviewTexture = camera->targetTexture->ReadPixels();
        png = Png::Encode(PreviewTexture);
        camera->cullingMask = AfterShareBytesMask;
    }
    return png;
}

void PreviewManager::SaveImageToDevice() { StartCoroutine(this, SaveImageToDeviceRoutine()); }

Routine PreviewManager::SaveImageToDeviceRoutine() {
    if (previewCamera) previewCamera->targetTexture = saveRT;
    co_await WaitForSeconds(0.1f);
    const bool permitted = PhotoGallery::HasPermission();
    LogWarning(std::string("Has permission to save Image on device = ") + (permitted ? "True" : "False"));
    // The first save goes on without permission; once isFirstSaveOnDevice is false, a missing
    // permission leads to the settings dialog and the failure callback instead.
    if (!permitted && !Utils::GameSessionData::isFirstSaveOnDevice) {
        if (systemSettingsDialog) systemSettingsDialog();
        if (OnImageSavedFailed) OnImageSavedFailed();
        co_return;
    }
    LogWarning("SaveImageToDevice");
    SavedTexture = RenderInto(saveRT, ImageMask);
    if (previewCamera) previewCamera->cullingMask = PreviewMask;
    Utils::GameSessionData::isFirstSaveOnDevice = false;
    if (SavedTexture.empty()) {
        LogWarning("Image save result: False ");
        if (OnImageSavedFailed) OnImageSavedFailed();
        co_return;
    }
    const std::string name = GalleryFileName(WallClock::Now());
    // The Ref lets the callback notice that the component is gone. The picture still goes to the
    // gallery then; only the success and failure callbacks are skipped.
    Ref<PreviewManager> self(this);
    Png::EncodeAsync(SavedTexture, [self, name](std::string png) {
        GallerySaveResult r;
        if (!png.empty()) r = PhotoGallery::SavePng(png, Application::productName(), name);
        LogWarning(std::string("Image save result: ") + (r.ok ? "True" : "False") + " " + (r.ok ? r.path : r.error));
        PreviewManager* m = self.get();
        if (!m) return;
        if (r.ok) {
            if (m->OnImageSavedSuccess) m->OnImageSavedSuccess();
        } else if (m->OnImageSavedFailed) {
            m->OnImageSavedFailed();
        }
    });
}

}  // namespace Tintora::Coloring
