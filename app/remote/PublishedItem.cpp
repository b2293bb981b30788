/*
 * Fills one cell with a published image and its like counts. Init stores the address and picture
 * id, then starts two independent requests, so the picture and the counts may arrive in either
 * order and one can fail without the other. The overlay covers the cell until a texture is in,
 * then fades out. Callbacks hold an Engine::Ref and return early when the cell is gone.
 */
#include "app/remote/PublishedItem.hpp"

#include "app/core/Utils/GameSessionData.hpp"
#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/ImageLiker.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/remote/UploadedFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Remote {

namespace {
// Skips missing objects, so a cell without a circle or an icon still works, and leaves alone an
// object already in the wanted state.
void SetActive(Engine::GameObject* go, bool state) {
    if (go && go->activeSelf() != state) go->SetActive(state);
}
}  // namespace

// Hands over each Engine::Ref field of the class; a reference field added later needs its line
// here too.
void PublishedItem::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(image);
    visit(overlayImage);
    visit(loadingCircle);
    visit(loadErrorIcon);
    visit(button);
}

// The callback reads _onItemClick at click time, so Init may set or replace the action after
// Awake.
void PublishedItem::Awake() {
    if (Engine::UI::Button* b = button.get())
        b->onClick.Subscribe([self = Engine::Ref<PublishedItem>(this)] {
            if (self) self->OnPreviewClick();
        });
}

void PublishedItem::OnPreviewClick() {
    if (_onItemClick) _onItemClick(this);
}

// The fields are set first because both downloads read them. The action is replaced even by an
// empty one, which turns clicks off.
void PublishedItem::Init(const PublishedImage& imgData, ItemAction onItemClick) {
    _onItemClick = std::move(onItemClick);
    pictureId = imgData.GetPictureId();
    urlToFile = imgData.url;
    DownloadImage();
    DownloadLikesInfo();
}

std::string PublishedItem::GetPictureId() const { return UploadedFile::PictureIdOf(urlToFile); }

std::string PublishedItem::GetFileName(bool removeExtension) const {
    return UploadedFile::FileNameOf(urlToFile, removeExtension);
}

void PublishedItem::SetLoadErrorIcon() {
    SetActive(loadingCircle.get(), false);
    SetActive(loadErrorIcon.get(), true);
}

void PublishedItem::DownloadImage() {
    if (request_ && !request_.isDone()) request_.Abort();
    if (Engine::UI::Graphic* overlay = overlayImage.get()) {
        // A fade still running from an earlier load would go on lowering the alpha set just below,
        // so it is stopped first.
        Engine::Tweens::Kill(overlay);
        Engine::Color c = overlay->color();
        c.a = 1.0f;
        overlay->SetColor(c);
        overlay->raycastTarget = true;
    }
    // The stored address came from an upload answer; a file edited by hand must not reach a local file.
    if (!UploadedData::IsServerUrl(urlToFile)) {
        Engine::LogWarning("Published image address is not a server address - " + urlToFile);
        SetLoadErrorIcon();
        // No image request starts here and the overlay stays opaque, but the likes request that
        // Init makes next still goes out.
        return;
    }
    Engine::HttpOptions options;
    options.timeoutSeconds = CommunityEndpoint::Settings().imageTimeout;
    // The connection phase gets the same limit as the whole request.
    options.connectTimeoutSeconds = options.timeoutSeconds;
    request_ = Engine::Http::GetTexture(
        urlToFile,
        [self = Engine::Ref<PublishedItem>(this)](Engine::HttpResponse&& r) {
            if (!self) return;
            self->request_ = {};
            std::shared_ptr<Engine::Texture2D> tex;
            if (r.ok()) tex = Engine::Texture2D::FromImage(r.image);
            // Covers both a failed request and a successful one whose data gives no texture;
            // r.error may say little in the second case.
            if (!tex) {
                Engine::LogWarning(r.error + " - " + self->urlToFile);
                self->SetLoadErrorIcon();
                return;
            }
            if (self->texture_) self->texture_->Destroy();
            self->texture_ = tex;
            if (Engine::UI::RawImage* raw = self->image.get()) raw->SetTexture(tex);
            // The image data is moved away here, so this has to come after FromImage has read it.
            CommunityImageCache::WriteAsync(CommunityImageCache::PathForUrl(self->urlToFile), std::move(r.image));
            SetActive(self->loadingCircle.get(), false);
            if (Engine::UI::Graphic* overlay = self->overlayImage.get()) {
                // The overlay keeps its raycastTarget until the fade has completed, so it stays a
                // target for the whole kOverlayFade.
                Engine::Tweens::ToAlpha(
                    Engine::TweenTarget(overlay), [overlay] { return overlay->color(); },
                    [overlay](Engine::Color v) { overlay->SetColor(v); }, 0.0f, kOverlayFade)
                    .OnComplete([overlay] { overlay->raycastTarget = false; });
            }
        },
        options);
}

// The callbacks are set before GetRateInfo, which starts the request. The file name passed is the
// bare user id, without ".png".
void PublishedItem::DownloadLikesInfo() {
    ImageLiker::Initialize()
        ->SetPictureId(pictureId)
        ->SetFileName(Utils::GameSessionData::UserId())
        ->OnSuccess([self = Engine::Ref<PublishedItem>(this)](const std::string& text) {
            if (self) self->OnLikesLoaded(text);
        })
        ->OnError([self = Engine::Ref<PublishedItem>(this)](const std::string& text) {
            if (self) self->OnLikesLoadError(text);
        })
        ->GetRateInfo();
}

// The counts are written before the event is raised, so a listener can read likes and dislikes
// directly.
void PublishedItem::OnLikesLoaded(const std::string& text) {
    ImageLiker::ParseRateInfo(text, likes, dislikes);
    if (onLikesLoaded) onLikesLoaded();
}

// A failure is just logged: likes and dislikes keep their values and onLikesLoaded is not raised.
void PublishedItem::OnLikesLoadError(const std::string& text) { Engine::LogWarning("OnLikesLoadError - " + text); }

// The texture is taken off the RawImage before it is destroyed, so the widget never points at a
// destroyed texture.
void PublishedItem::OnDestroy() {
    if (request_ && !request_.isDone()) request_.Abort();
    if (Engine::UI::RawImage* raw = image.get()) raw->SetTexture(nullptr);
    if (texture_) texture_->Destroy();
    texture_.reset();
}

}  // namespace Tintora::Remote
