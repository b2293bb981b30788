/*
 * Fills one gallery cell with a picture and keeps late answers from showing in a cell that has
 * moved on. Load empties the cell, takes a request number and hands the work to one of four
 * loaders, whose callbacks compare that number before they show anything. Pictures the cell made
 * itself come in through ShowOwned, content pictures are held by a handle, and failures go through
 * ShowError; ReleaseTexture gives either kind back. The overlay covers the cell from the start of
 * Load and fades once the outcome is known.
 */
#include "app/menu/RemoteImageBehaviour.hpp"

#include <filesystem>
#include <system_error>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/LocalImageDownloader.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/UploadedData.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

namespace {

// The error_code overload keeps a path that cannot be examined from throwing: it counts as no
// file, and so does a folder.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void RemoteImageBehaviour::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(rawImage);
    visit(loadingCircle);
    visit(overlayImage);
}

// The null test matters when no error texture is set: an empty cell would otherwise equal it and
// count as showing an error.
bool RemoteImageBehaviour::showsError() const { return texture_ && texture_ == errorTexture; }

// onCompleted can run before Load returns, for instance when the address is refused or there is no
// content service. onCanceled is handed to LoadLocal only; the other loaders drop a stale answer
// without calling back.
void RemoteImageBehaviour::Load(const ImageCellModel& model, LoadCompleteDelegate onCompleted, Action onCanceled) {
    SetLoadingCircle(false);
    CoverOverlay();
    Release();
    // Read after Release, which raises the counter. With request_ at 4, Release makes it 5 and the
    // callbacks carry 5; binding the cell again makes it 6, so an answer carrying 5 no longer
    // matches.
    const uint64_t request = request_;

    if (model.isCommunity) {
        if (!Remote::UploadedData::IsServerUrl(model.picUrl)) {
            Engine::LogWarning("Community image " + model.picUrl + " is not a server address");
            ShowError();
            if (onCompleted) onCompleted(false, false);
            FadeOverlayOut();
            return;
        }
        // Both names come from a server address: only plain ones become a cache path.
        const std::string cachePath = Remote::CommunityImageCache::PathForUrl(model.picUrl);
        if (Remote::CommunityImageCache::Exists(cachePath))
            LoadFromCache(cachePath, model.picUrl, request, std::move(onCompleted));
        else
            LoadFromServer(model.picUrl, cachePath, request, std::move(onCompleted), 1);
        return;
    }

    const std::string local = Utils::Pathes::GetPathToPreviewFreeMode(model.categoryId, model.picName);
    // Set before the file is queued, because the staleness test in LoadLocal compares this path as
    // well as the request number.
    currentLocalRequestedURL = local;
    if (FileExists(local)) {
        LoadLocal(local, request, std::move(onCompleted), std::move(onCanceled));
        return;
    }
    currentLocalRequestedURL.clear();
    LoadContent(model.picUrl, request, std::move(onCompleted));
}

void RemoteImageBehaviour::LoadLocal(const std::string& path, uint64_t request, LoadCompleteDelegate onCompleted,
                                     Action onCanceled) {
    // Evaluated when the answer arrives, not when the file is queued. The test for an empty
    // reference has to come first, since the others read through it.
    auto stale = [self = Engine::Ref<RemoteImageBehaviour>(this), request, path] {
        return !self || self->destroyPending || self->request_ != request || self->currentLocalRequestedURL != path;
    };
    LocalImageDownloader::Request r;
    r.picName = path;
    r.url = "file://" + path;
    r.onDone = [self = Engine::Ref<RemoteImageBehaviour>(this), stale, onCompleted,
                onCanceled](LocalImageDownloader::Result result) {
        if (stale()) {
            // The cell will not take this texture over, so it is destroyed here instead of in
            // ReleaseTexture.
            if (result.usedTex) result.usedTex->Destroy();
            if (onCanceled) onCanceled();
        } else {
            self->ShowOwned(result.CreateTextureFromReceivedData());
            if (onCompleted) onCompleted(false, true);
        }
        if (self) self->FadeOverlayOut();
    };
    r.onError = [self = Engine::Ref<RemoteImageBehaviour>(this), stale, onCompleted, onCanceled, path] {
        if (stale()) {
            if (onCanceled) onCanceled();
        } else {
            Engine::LogWarning("Preview " + path + " could not be read");
            self->ShowError();
            if (onCompleted) onCompleted(false, false);
        }
        if (self) self->FadeOverlayOut();
    };
    localRequestId_ = LocalImageDownloader::Instance()->Enqueue(std::move(r));
}

void RemoteImageBehaviour::LoadContent(const std::string& key, uint64_t request, LoadCompleteDelegate onCompleted) {
    Engine::ContentService* content = MenuApp::Content();
    if (!content) {
        ShowError();
        if (onCompleted) onCompleted(false, false);
        FadeOverlayOut();
        return;
    }
    content->Load(key, Engine::ContentKind::Texture)
        .Then([self = Engine::Ref<RemoteImageBehaviour>(this), request, key,
               onCompleted](const Engine::TaskResult<Engine::ContentHandle>& r) {
            Engine::ContentService* service = MenuApp::Content();
            if (!self || self->destroyPending || self->request_ != request) {
                // A late answer may still carry a handle, which goes back to the service even
                // though the cell is gone or bound to something else.
                if (r.ok() && service) {
                    Engine::ContentHandle late = r.value();
                    service->Release(late);
                }
                return;
            }
            if (r.ok() && r.value().texture()) {
                // The handle is kept beside the texture because the picture belongs to the
                // service: with ownsTexture_ false, ReleaseTexture returns the handle and leaves
                // the texture itself alone. Nothing is overwritten, as Load has already emptied
                // the cell.
                self->handle_ = r.value();
                self->texture_ = self->handle_.texture();
                self->ownsTexture_ = false;
                if (self->rawImage) self->rawImage->SetTexture(self->texture_);
                if (onCompleted) onCompleted(false, true);
            } else {
                // A load can succeed and still hold no texture; its handle is returned as well.
                if (r.ok() && service) {
                    Engine::ContentHandle wrong = r.value();
                    service->Release(wrong);
                }
                // A cached copy that does not load is dropped, so that the next pass downloads it again.
                if (service) {
                    const std::string cached = service->cacheFolder() + "/files/" + key;
                    std::error_code ec;
                    if (FileExists(cached) && std::filesystem::remove(cached, ec))
                        Engine::LogWarning("Preview " + key + " is not a readable image; its cached copy was removed");
                }
                self->ShowError();
                if (onCompleted) onCompleted(false, false);
            }
            self->FadeOverlayOut();
        });
}

// Keeps the loading circle on until a picture or the final failure. Load passes 1 for retries, so
// an answer that does not decode leads to two requests at most; LoadFromCache passes 0, which
// allows one.
void RemoteImageBehaviour::LoadFromServer(const std::string& url, const std::string& cachePath, uint64_t request,
                                          LoadCompleteDelegate onCompleted, int retries) {
    SetLoadingCircle(true);
    http_ = Engine::Http::GetTexture(url, [self = Engine::Ref<RemoteImageBehaviour>(this), request, cachePath, url,
                                           onCompleted, retries](Engine::HttpResponse&& response) {
        if (!self || self->destroyPending || self->request_ != request) return;
        // The request is over, so its handle goes first: a Release made from inside onCompleted
        // finds nothing to abort, and a retry can store its own handle.
        self->http_ = {};
        std::shared_ptr<Engine::Texture2D> tex;
        if (response.ok()) tex = Engine::Texture2D::FromImage(response.image);
        if (tex) {
            // The cache file is written from response.image, not from the texture, so the texture
            // need not stay readable. The image is moved away only after the texture has been
            // built from it.
            tex->MakeNoLongerReadable();
            self->ShowOwned(tex);
            if (!cachePath.empty()) Remote::CommunityImageCache::WriteAsync(cachePath, std::move(response.image));
            if (onCompleted) onCompleted(false, true);
        } else if (retries > 0 && response.result == Engine::HttpResult::DataProcessingError) {
            // An answer that arrived but did not decode is asked for once more.
            self->LoadFromServer(url, cachePath, request, onCompleted, retries - 1);
            // Leaves the circle and the overlay up, since the load goes on under the same request
            // number.
            return;
        } else {
            Engine::LogWarning("Community image " + response.url + " not loaded: " +
                               (response.error.empty() ? std::string("not an image") : response.error));
            self->ShowError();
            if (onCompleted) onCompleted(false, false);
        }
        self->SetLoadingCircle(false);
        self->FadeOverlayOut();
    });
}

// Reports fromCache as true only when the stored file itself was shown. After the fallback to the
// server the caller gets false, and the loading circle appears only then. The fallback keeps the
// request number, so a later Load or Release makes it stale too.
void RemoteImageBehaviour::LoadFromCache(const std::string& cachePath, const std::string& url, uint64_t request,
                                         LoadCompleteDelegate onCompleted) {
    // Decoded on the HTTP worker like the own previews, straight from the file.
    http_ =
        Engine::Http::GetTexture("file://" + cachePath, [self = Engine::Ref<RemoteImageBehaviour>(this), request,
                                                         cachePath, url, onCompleted](Engine::HttpResponse&& response) {
            if (!self || self->destroyPending || self->request_ != request) return;
            self->http_ = {};
            std::shared_ptr<Engine::Texture2D> tex;
            if (response.ok()) tex = Engine::Texture2D::FromImage(response.image);
            if (tex) {
                tex->MakeNoLongerReadable();
                self->ShowOwned(tex);
                if (onCompleted) onCompleted(true, true);
                self->FadeOverlayOut();
                return;
            }
            // A cached copy that does not decode goes, and the server is asked once.
            std::error_code ec;
            std::filesystem::remove(cachePath, ec);
            Engine::LogWarning("Cached community image " + cachePath + " is not readable and was removed");
            self->LoadFromServer(url, cachePath, request, onCompleted, 0);
        });
}

// Takes the texture over: from here on the cell must destroy it. ReleaseTexture runs first because
// it clears the very fields that are set next.
void RemoteImageBehaviour::ShowOwned(std::shared_ptr<Engine::Texture2D> texture) {
    ReleaseTexture();
    texture_ = std::move(texture);
    ownsTexture_ = true;
    if (rawImage) rawImage->SetTexture(texture_);
}

// The error texture is shared with copies of the cell, so it is shown without being owned. If none
// is set, the image is left without a texture.
void RemoteImageBehaviour::ShowError() {
    ReleaseTexture();
    texture_ = errorTexture;
    ownsTexture_ = false;
    if (rawImage) rawImage->SetTexture(texture_);
}

void RemoteImageBehaviour::ReleaseTexture() {
    // Only a texture the cell owns is destroyed; the comparison also protects the shared error
    // texture, whatever the flag says.
    if (texture_ && ownsTexture_ && texture_ != errorTexture) texture_->Destroy();
    texture_.reset();
    ownsTexture_ = false;
    if (handle_.isValid()) {
        if (Engine::ContentService* content = MenuApp::Content())
            content->Release(handle_);
        else
            handle_ = {};
    }
    // The image must not go on pointing at a texture that was just destroyed or released.
    if (rawImage) rawImage->SetTexture(nullptr);
}

void RemoteImageBehaviour::Release() {
    // Raised before anything is cancelled, so that even a callback run from within Cancel or Abort
    // finds itself stale.
    ++request_;
    if (localRequestId_) {
        if (LocalImageDownloader* d = LocalImageDownloader::Existing()) d->Cancel(localRequestId_);
        localRequestId_ = 0;
    }
    if (http_) {
        http_.Abort();
        http_ = {};
    }
    ReleaseTexture();
}

void RemoteImageBehaviour::CoverOverlay() {
    Engine::UI::Graphic* overlay = overlayImage.get();
    if (!overlay) return;
    // A fade still running from the previous picture would pull the alpha down again after it is
    // set to 1 below.
    Engine::Tweens::Kill(overlay);
    Engine::Color c = overlay->color();
    c.a = 1.0f;
    overlay->SetColor(c);
    overlay->raycastTarget = true;
}

void RemoteImageBehaviour::FadeOverlayOut() {
    Engine::UI::Graphic* overlay = overlayImage.get();
    if (!overlay) return;
    // Input is let through as soon as the fade starts, not when it ends kOverlayFade (0.5) seconds
    // later.
    overlay->raycastTarget = false;
    Engine::Tweens::Kill(overlay);
    Engine::Tweens::ToAlpha(
        Engine::TweenTarget(overlay), [overlay] { return overlay->color(); },
        [overlay](Engine::Color v) { overlay->SetColor(v); }, 0.0f, kOverlayFade);
}

void RemoteImageBehaviour::SetLoadingCircle(bool active) {
    if (Engine::GameObject* circle = loadingCircle.get())
        if (circle->activeSelf() != active) circle->SetActive(active);
}

// The flag is set before Release, so a callback that still reaches the object during teardown
// stops at its destroyPending test.
void RemoteImageBehaviour::OnDestroy() {
    destroyPending = true;
    Release();
}

}  // namespace Tintora::Menu
