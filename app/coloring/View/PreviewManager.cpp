/*
 * Renders the picture with one preview camera into render targets and turns the pixels into
 * preview textures, PNG files and gallery images. File and gallery saves do only the rendering and
 * readback on the main thread; conversion, encoding and writing run on the encoder's thread, and a
 * second callback reports the outcome. Files under way are counted by path in a shared map, which
 * IsPending and PendingCount read. Callbacks hold a Ref to the manager and check it, since it may
 * be gone when they run.
 */
#include "app/coloring/View/PreviewManager.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/CameraCapture.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/services/PhotoGallery.hpp"
#include "engine/storage/FileIO.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {
// Counts rather than flags, so a path with two saves under way stays pending until both have
// ended. The map has no lock, so it must be used from the main thread only.
std::map<std::string, int>& Pending() {
    static std::map<std::string, int> pending;
    return pending;
}
void AddPending(const std::string& path) { ++Pending()[path]; }
void RemovePending(const std::string& path) {
    auto it = Pending().find(path);
    // An entry is erased at zero because IsPending tests only for its presence.
    if (it != Pending().end() && --it->second <= 0) Pending().erase(it);
}

}  // namespace

bool PreviewManager::IsPending(const std::string& path) { return Pending().count(path) > 0; }

// Counts writes, not paths: two saves of one file and one of another give 3.
int PreviewManager::PendingCount() {
    int n = 0;
    for (const auto& [path, count] : Pending()) n += count;
    return n;
}

// Numbers are not padded: five minutes and three seconds past nine gives "9-5-3.png".
std::string PreviewManager::GalleryFileName(const DateTime& time) {
    return std::to_string(time.hour) + "-" + std::to_string(time.minute) + "-" + std::to_string(time.second) + ".png";
}

void PreviewManager::InitCamera(float width, float height, float offset) {
    if (!previewCamera) return;
    // Half the shorter side: 1080 by 1920 gives 540 and a vertical picture. IsVertical has to be
    // set before SetOffset, which picks its axis by it; equal sides count as horizontal.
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

// Renders and reads back at once, returning an empty image without a camera or target. The pixels
// must be read before the target is released. The camera keeps this target and mask afterwards,
// and GetShareImageBytes renders with whatever was set last.
Image PreviewManager::RenderInto(const std::shared_ptr<RenderTexture>& target, uint32_t mask) {
    Camera* camera = previewCamera.get();
    if (!camera || !target) return {};
    camera->targetTexture = target;
    camera->cullingMask = mask;
    camera->Render();
    Image image = target->ReadPixels();
    ReleaseTarget(target);
    return image;
}

void PreviewManager::MakePreview() { PreviewTexture = RenderInto(previewRT, PreviewMask); }

// Like RenderInto, but leaves the bytes in GL's order, so that RgbFromGl can arrange them on
// another thread. The buffer takes four bytes a pixel, 4,194,304 for 1024 by 1024, and is to be
// used only when this returns true.
bool PreviewManager::RenderRaw(const std::shared_ptr<RenderTexture>& target, uint32_t mask,
                               std::vector<uint8_t>& rgba) {
    Camera* camera = previewCamera.get();
    if (!camera || !target) return false;
    camera->targetTexture = target;
    camera->cullingMask = mask;
    camera->Render();
    rgba.resize(static_cast<size_t>(target->width()) * static_cast<size_t>(target->height()) * 4);
    const bool read = target->ReadRgba(0, target->height(), rgba.data());
    ReleaseTarget(target);
    return read;
}

void PreviewManager::ReleaseTarget(const std::shared_ptr<RenderTexture>& target) {
    // A multisampled 1024 target holds 20 MB; it is made again at the next capture.
    if (target) target->Release();
}

// `make` runs on the encoder's thread, so it must touch neither GL nor the manager. `written` runs
// after the path's pending mark is taken off, and gets the image even when the file failed, with
// false beside it.
void PreviewManager::Encode(const std::string& path, std::function<Image()> make,
                            std::function<void(Image, bool)> written) {
    std::error_code ec;
    // The error code keeps a failure here from throwing; what gets reported is the outcome of the
    // write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    AddPending(path);
    // Encoding and the whole-file write (with its flush to disk) both run on the encoder's
    // thread, so neither lands in a frame; the main thread only hears the outcome.
    struct Outcome {
        Image image;
        std::string error;
    };
    // Shared by both callbacks: the first fills it and the second reads it once the first is done,
    // so it needs no lock.
    auto out = std::make_shared<Outcome>();
    Png::RunOnEncoder(
        [out, path, make = std::move(make)] {
            out->image = make();
            const std::string png = Png::Encode(out->image);
            if (png.empty())
                out->error = "image not encoded: " + path;
            else if (FileResult r = AtomicWrite(path, png); !r.ok)
                out->error = "image not written: " + r.error;
        },
        [out, path, written = std::move(written)] {
            if (!out->error.empty()) LogError("[Coloring] " + out->error);
            RemovePending(path);
            if (written) written(std::move(out->image), out->error.empty());
        });
}

// Starts a capture that delivers its pixels later through `ready`. When it returns false nothing
// was started and `ready` is not called, so the caller has to clean up itself; null pixels in
// `ready` mean that the capture failed.
bool PreviewManager::Capture(const std::shared_ptr<RenderTexture>& target, uint32_t mask, CameraCapture::Done ready) {
    Camera* camera = previewCamera.get();
    if (!camera || !target) return false;
    CameraCapture::Options options;
    options.bands = CaptureBands;
    options.holdWhile = pictureChanging;
    CameraCapture::Start(camera, mask, target, std::move(options),
                         [target, ready = std::move(ready)](CameraCapture::Pixels rgba, int w, int h) {
                             // The pixels are already in `rgba`, so the target can go before they
                             // are handed on.
                             ReleaseTarget(target);
                             if (ready) ready(std::move(rgba), w, h);
                         });
    return true;
}

bool PreviewManager::SavePreview(const std::string& path) {
    // The frame pays for the render and GL's copy of the pixels; turning them into the file's
    // rows happens with the encoding.
    auto rgba = std::make_shared<std::vector<uint8_t>>();
    if (!RenderRaw(previewRT, PreviewMask, *rgba)) {
        LogError("[Coloring] nothing rendered for " + path);
        return false;
    }
    // The size is read here so that the encoder's callback need not touch the render target.
    const int w = previewRT->width(), h = previewRT->height();
    Ref<PreviewManager> self(this);
    Encode(
        path, [rgba, w, h] { return RenderTexture::RgbFromGl(rgba->data(), w, h); },
        [self](Image image, bool) {
            // The texture is taken even when the file could not be written, as it still shows what
            // was rendered.
            if (PreviewManager* m = self.get()) m->PreviewTexture = std::move(image);
        });
    return true;
}

bool PreviewManager::SavePreviewFreeMode() { return SavePreview(Utils::Pathes::GetPathToCurrentPreviewFreeMode()); }

bool PreviewManager::SavePreviewByNumbers() { return SavePreview(Utils::Pathes::GetPathToCurrentPreviewByNumbers()); }

// Returns the path at once, before the file is written; IsPending tells when the work on it has
// ended. SharedTexture is emptied first and filled again only if the whole file was written.
std::string PreviewManager::MakeSharedImage() {
    const std::string path = Utils::Pathes::GetPathToShareImage();
    SharedTexture = {};
    // Readers wait from now, not from when the bands are in.
    AddPending(path);
    Ref<PreviewManager> self(this);
    const bool started = Capture(shareRT, ImageMask, [self, path](CameraCapture::Pixels rgba, int w, int h) {
        if (rgba) {
            // Encode adds its own mark before the one from above is taken off, so the count goes
            // 1, 2, 1, 0 and the path never looks finished between capture and encoding.
            Encode(
                path, [rgba, w, h] { return RenderTexture::RgbFromGl(rgba.get(), w, h); },
                [self](Image image, bool whole) {
                    if (PreviewManager* m = self.get()) m->SharedTexture = whole ? std::move(image) : Image{};
                });
        } else {
            LogError("[Coloring] nothing rendered for " + path);
        }
        RemovePending(path);
    });
    if (!started) {
        LogError("[Coloring] nothing rendered for " + path);
        // The callback does not run in this case, so the mark is taken off here; otherwise the
        // path would stay pending for good.
        RemovePending(path);
    }
    if (previewCamera) previewCamera->cullingMask = PreviewMask;
    return path;
}

// Renders once more with the camera's current target and mask and encodes on the calling thread,
// so the caller waits for all of it. Without a camera or target the result is empty and the mask
// is left alone.
std::string PreviewManager::GetShareImageBytes() {
    std::string png;
    if (Camera* camera = previewCamera.get(); camera && camera->targetTexture) {
        camera->Render();
        PreviewTexture = camera->targetTexture->ReadPixels();
        ReleaseTarget(camera->targetTexture);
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
    // The first save goes ahead even without permission. A later one without it ends here, with
    // the settings dialog and the failure callback.
    if (!permitted && !Utils::GameSessionData::isFirstSaveOnDevice) {
        if (systemSettingsDialog) systemSettingsDialog();
        if (OnImageSavedFailed) OnImageSavedFailed();
        co_return;
    }
    LogWarning("SaveImageToDevice");
    // Cleared before the outcome is known, so a first save that fails still counts as the first.
    Utils::GameSessionData::isFirstSaveOnDevice = false;
    const std::string album = Application::productName();
    // The name carries the time at which the capture was requested, not when the file is finished.
    const std::string name = GalleryFileName(WallClock::Now());
    Ref<PreviewManager> self(this);
    // Shared by the failures below: a capture not started, no pixels, or an error in encoding or
    // in the gallery. It holds only a Ref, so it can outlive the manager.
    auto failed = [self](const std::string& why) {
        LogWarning("Image save result: False " + why);
        if (PreviewManager* m = self.get(); m && m->OnImageSavedFailed) m->OnImageSavedFailed();
    };
    // The routine ends before the pixels arrive, so the callbacks take copies of the album, the
    // name and `failed` instead of referring to its locals.
    const bool started =
        Capture(saveRT, ImageMask, [self, album, name, failed](CameraCapture::Pixels rgba, int w, int h) {
            if (!rgba) return failed("nothing rendered");
            struct Outcome {
                Image image;
                GallerySaveResult result;
            };
            auto out = std::make_shared<Outcome>();
            // Rows, encoding and the gallery's file all off the main thread.
            Png::RunOnEncoder(
                [out, rgba, w, h, album, name] {
                    // The image is kept beside the result because it becomes SavedTexture once the
                    // gallery has accepted the file.
                    out->image = RenderTexture::RgbFromGl(rgba.get(), w, h);
                    const std::string png = Png::Encode(out->image);
                    if (png.empty())
                        out->result.error = "image not encoded";
                    else
                        out->result = PhotoGallery::SavePng(png, album, name);
                },
                [self, out, failed] {
                    if (!out->result.ok) return failed(out->result.error);
                    LogWarning("Image save result: True " + out->result.path);
                    PreviewManager* m = self.get();
                    if (!m) return;
                    m->SavedTexture = std::move(out->image);
                    if (m->OnImageSavedSuccess) m->OnImageSavedSuccess();
                });
        });
    if (previewCamera) previewCamera->cullingMask = PreviewMask;
    // Capture drops its callback when it cannot start, so the failure is reported from here.
    if (!started) failed("nothing rendered");
}

void PreviewManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(previewCamera); }

}  // namespace Tintora::Coloring
