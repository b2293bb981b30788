/*
 * Loads a thumbnail from a local file, the image cache or the server, and shows it under an
 * overlay that fades out. DownloadImage picks the source; LoadFromFile and FetchFromServer both
 * end in Show or ShowError, and a broken cache copy leads from the first to the second. Each load
 * raises generation_, and callbacks carrying an older number are ignored. An item that is
 * inactive, or is disabled during a load, notes this in pendingLoad_ and starts over in OnEnable.
 */
#include "app/remote/UploadedItem.hpp"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/remote/UploadedFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Remote {

namespace {

void SetActive(Engine::GameObject* go, bool state) {
    if (go && go->activeSelf() != state) go->SetActive(state);
}

// The running fade is stopped first, as it would otherwise keep lowering the alpha set here.
void Cover(Engine::UI::Graphic* overlay) {
    if (!overlay) return;
    Engine::Tweens::Kill(overlay);
    Engine::Color c = overlay->color();
    c.a = 1.0f;
    overlay->SetColor(c);
    overlay->raycastTarget = true;
}

void Uncover(Engine::UI::Graphic* overlay, float duration) {
    if (!overlay) return;
    // Released at once, so the overlay stops being a raycast target while it is still fading.
    overlay->raycastTarget = false;
    Engine::Tweens::Kill(overlay);
    Engine::Tweens::ToAlpha(
        Engine::TweenTarget(overlay), [overlay] { return overlay->color(); },
        [overlay](Engine::Color v) { overlay->SetColor(v); }, 0.0f, duration);
}

}  // namespace

// Hands over each Engine::Ref field of the class; a new reference field has to be added here too.
void UploadedItem::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(image);
    visit(overlayImage);
    visit(loadingCircle);
    visit(button);
    visit(yourArtBadge);
    visit(loadErrorIcon);
}

void UploadedItem::Awake() {
    if (Engine::UI::Button* b = button.get())
        b->onClick.Subscribe([self = Engine::Ref<UploadedItem>(this)] {
            if (self) self->OnPreviewClick();
        });
}

void UploadedItem::OnPreviewClick() {
    if (_onItemClick) _onItemClick(this);
}

// Set isCommunityItem before this call, since DownloadImage chooses the source by it. An empty
// action keeps the one set earlier, so an item can be given new data without passing its handler
// again.
void UploadedItem::Init(const std::string& newUrl, int newLikes, int newDislikes, const std::string& newPlace,
                        ItemAction onItemClick) {
    url = newUrl;
    likes = newLikes;
    dislikes = newDislikes;
    place = newPlace;
    if (onItemClick) _onItemClick = std::move(onItemClick);
    DownloadImage();
}

void UploadedItem::SetYourArtBadge(bool state) { SetActive(yourArtBadge.get(), state); }

std::string UploadedItem::GetPictureId() const { return UploadedFile::PictureIdOf(url); }

std::string UploadedItem::GetFileName(bool removeExtension) const {
    return UploadedFile::FileNameOf(url, removeExtension);
}

// The number before the first "_" of the picture id: "12_cat_color" gives 12. Text that is not
// entirely a number, or does not fit an int, gives 0.
int UploadedItem::GetCategoryId() const {
    const std::string id = GetPictureId();
    const std::string head = id.substr(0, id.find('_'));
    int value = 0;
    auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    return ec == std::errc() && ptr == head.data() + head.size() && !head.empty() ? value : 0;
}

// What follows the first "_": "12_cat_color" gives "cat_color", so the "_color" ending stays in
// the name.
std::string UploadedItem::GetPictureName() const {
    const std::string id = GetPictureId();
    const size_t bar = id.find('_');
    return bar == std::string::npos ? std::string() : id.substr(bar + 1);
}

std::string UploadedItem::CachePath() const { return CommunityImageCache::PathFor(GetPictureId(), GetFileName(false)); }

void UploadedItem::DownloadImage() {
    StopRequest();
    // If Init is called again during load 1, this becomes 2, and a late callback that captured 1
    // returns without touching the item.
    ++generation_;
    error_ = false;
    SetActive(loadErrorIcon.get(), false);
    Cover(overlayImage.get());
    // Comes after the old request is stopped and the overlay is closed, so an inactive item does
    // not go on showing its former picture uncovered.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        pendingLoad_ = true;
        return;
    }
    pendingLoad_ = false;
    if (!isCommunityItem) {
        LoadFromFile(url, false);
        return;
    }
    // The player's own item may be a local cache path; a server entry must be an http(s) address.
    if (!UploadedData::IsServerUrl(url) && !url.empty() && url.front() == '/') {
        LoadFromFile(url, true);
        return;
    }
    const std::string cache = CachePath();
    if (CommunityImageCache::Exists(cache))
        LoadFromFile(cache, true);
    else
        FetchFromServer(1);
}

void UploadedItem::LoadFromFile(const std::string& path, bool cacheFile) {
    SetActive(loadingCircle.get(), false);
    const uint64_t generation = generation_;
    request_ = Engine::Http::GetTexture("file://" + path, [self = Engine::Ref<UploadedItem>(this), generation, path,
                                                           cacheFile](Engine::HttpResponse&& r) {
        if (!self || self->generation_ != generation) return;
        self->request_ = {};
        std::shared_ptr<Engine::Texture2D> tex;
        if (r.ok()) tex = Engine::Texture2D::FromImage(r.image);
        if (tex) {
            self->Show(std::move(tex));
            return;
        }
        // A cache copy that does not decode goes; the server is asked once more.
        if (cacheFile && self->isCommunityItem && UploadedData::IsServerUrl(self->url)) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            Engine::LogWarning("Cached community image " + path + " is not readable and was removed");
            // No repeat is allowed here, which limits this route to a single server request.
            self->FetchFromServer(0);
            return;
        }
        Engine::LogWarning("Image file " + path + " could not be read");
        self->ShowError();
    });
}

void UploadedItem::FetchFromServer(int retries) {
    if (!UploadedData::IsServerUrl(url)) {
        Engine::LogWarning("not a server address - " + url);
        ShowError();
        return;
    }
    SetActive(loadingCircle.get(), true);
    // Repeats are counted as well, since they come through this method again.
    ++serverFetches_;
    const uint64_t generation = generation_;
    request_ = Engine::Http::GetTexture(
        url, [self = Engine::Ref<UploadedItem>(this), generation, retries](Engine::HttpResponse&& r) {
            if (!self || self->generation_ != generation) return;
            // Cleared before a possible repeat below, which stores its own handle in request_;
            // clearing afterwards would lose it.
            self->request_ = {};
            std::shared_ptr<Engine::Texture2D> tex;
            if (r.ok()) tex = Engine::Texture2D::FromImage(r.image);
            if (tex) {
                // Moves the image data away, so it must follow FromImage.
                CommunityImageCache::WriteAsync(self->CachePath(), std::move(r.image));
                self->Show(std::move(tex));
                return;
            }
            // Repeats just for data that could not be processed; timeouts and other failures show
            // the error at once.
            if (retries > 0 && r.result == Engine::HttpResult::DataProcessingError) {
                self->FetchFromServer(retries - 1);
                return;
            }
            Engine::LogWarning(r.error + " - " + self->url);
            self->ShowError();
        });
}

// The old texture is detached and destroyed before the new one is stored; the other order would
// destroy the new one.
void UploadedItem::Show(std::shared_ptr<Engine::Texture2D> texture) {
    ReleaseTexture();
    texture_ = std::move(texture);
    if (Engine::UI::RawImage* raw = image.get()) raw->SetTexture(texture_);
    SetActive(loadingCircle.get(), false);
    Uncover(overlayImage.get(), kOverlayFade);
}

// The overlay is not faded out here, so it stays as Cover left it.
void UploadedItem::ShowError() {
    error_ = true;
    SetActive(loadingCircle.get(), false);
    SetActive(loadErrorIcon.get(), true);
}

void UploadedItem::ReleaseTexture() {
    if (Engine::UI::RawImage* raw = image.get()) raw->SetTexture(nullptr);
    if (texture_) texture_->Destroy();
    texture_.reset();
}

void UploadedItem::StopRequest() {
    if (request_ && !request_.isDone()) request_.Abort();
    request_ = {};
}

// Does nothing for an item whose load has finished, so hiding and showing it again causes no new
// request.
void UploadedItem::OnEnable() {
    if (pendingLoad_) DownloadImage();
}

void UploadedItem::OnDisable() {
    // An unfinished load is dropped and later restarted from the choice of source, not resumed.
    if (request_ && !request_.isDone()) {
        StopRequest();
        // Picked up again when the item shows next.
        pendingLoad_ = true;
    }
}

void UploadedItem::OnDestroy() {
    StopRequest();
    ReleaseTexture();
}

}  // namespace Tintora::Remote
