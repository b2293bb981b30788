/*
 * Runs the community view of the finish screen: fills a list with published versions of the
 * current picture, shows the chosen one large, and rates or uploads. Opening creates a hidden item
 * for the player's own art and makes it `currentItem`; the buttons, the like count and the large
 * picture are all derived from that pointer, so it has to be set before they are refreshed.
 * Asynchronous answers hold a checked reference to the dialog, and list and image answers also
 * carry a number that must still match. A successful upload turns the player's item into a list
 * entry, or reuses the entry already there.
 */
#include "app/coloring/Finish/FinishCommunityDialog.hpp"

#include <algorithm>
#include <cmath>

#include "app/coloring/Contracts/FreeModeEngine.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/common/CommunityImageNotification.hpp"
#include "app/common/UiFades.hpp"
#include "app/core/GlobalEvents.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/game/GameManager.hpp"
#include "app/remote/CommunityDialogSteps.hpp"
#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/remote/ImageLiker.hpp"
#include "app/remote/ImageUploader.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/remote/UploadedFile.hpp"
#include "app/remote/UploadedItem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/Http.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Coloring {

using Remote::UploadedItem;
using Utils::GameSessionData;

namespace {

using Common::FadeGroup;
using Common::SetActive;
using Common::SetAlphaNow;

using Steps = Remote::CommunityDialogSteps;

constexpr float kImageFade = Steps::kImageFade;
// How long an upload waits for the preview file still being written.
constexpr float kPreviewWait = 5.0f;

// Publications left to spend, kept in the preferences; a key that was never written reads as 0,
// which means publishing is refused.
int Allowance() { return Engine::Prefs::GetInt(Utils::CommonStrings::PublishesCountKey, 0); }

// Without a picture in the session the name part is empty, so the call still yields an id instead
// of dereferencing null.
std::string PictureId() {
    const std::string name = GameSessionData::Item ? GameSessionData::Item->itemName : std::string();
    return Utils::Pathes::GetPictureId(GameSessionData::CollectionId, name);
}

std::string Translate(const std::string& term) { return Common::CommunityImageNotification::Translate(term); }

}  // namespace

void FinishCommunityDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    DialogManager::VisitReferences(visit);
    visit(finishMainImage);
    visit(communityNotification);
    visit(uploadedItemPref);
    visit(itemsContainer);
    visit(mainImage);
    visit(overlayImage);
    visit(contentScroll);
    visit(noPicturesIcon);
    visit(noPicturesText1);
    visit(noPicturesText2);
    visit(likesText);
    visit(publishButtonText);
    visit(likeButton);
    visit(publishButton);
    visit(backToArtButton);
    visit(likeButtonGroup);
    visit(refreshIcon);
    visit(countPublicationsText);
    visit(countPublicationsGo);
    visit(publicationsPopup);
}

// Handlers are registered with this dialog as their owner, which is how OnDestroy removes them
// without keeping separate subscription ids.
void FinishCommunityDialog::Awake() {
    DialogManager::Awake();
    Steps::OnClick(likeButton.get(), this, [](FinishCommunityDialog& d) { d.RateImage(true); });
    Steps::OnClick(publishButton.get(), this, [](FinishCommunityDialog& d) { d.PublishImage(); });
    Steps::OnClick(backToArtButton.get(), this, [](FinishCommunityDialog& d) { d.BackToPlayerArt(); });
    Steps::OnScroll(contentScroll.get(), this, [](FinishCommunityDialog& d) { d.OnScrollValueChanged(); });
}

// The buttons and the scroll view may be gone before the dialog, hence a test on each. The running
// image request is aborted and the texture held in `_texture` is destroyed explicitly, not just
// released.
void FinishCommunityDialog::OnDestroy() {
    if (Engine::UI::Button* b = likeButton.get()) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::Button* b = publishButton.get()) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::Button* b = backToArtButton.get()) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::ScrollRect* s = contentScroll.get()) s->onValueChanged.UnsubscribeOwner(this);
    if (mainRequest_ && !mainRequest_.isDone()) mainRequest_.Abort();
    if (_texture) _texture->Destroy();
    _texture.reset();
}

// Paired with OnDisable, so the count follows newly granted publications while the dialog is
// enabled. OpenDialog writes the count itself and so does not depend on an event having arrived.
void FinishCommunityDialog::OnEnable() {
    Engine::Ref<FinishCommunityDialog> self(this);
    publicationsSub_ = GlobalEvents::OnPublicationsAdded.Subscribe([self] {
        if (self) self->WriteAllowance();
    });
}

void FinishCommunityDialog::OnDisable() { GlobalEvents::OnPublicationsAdded.Unsubscribe(publicationsSub_); }

// Returns a reference, so the case without a large image needs an empty pointer that outlives the
// call; a temporary would dangle.
const std::shared_ptr<Engine::Texture>& FinishCommunityDialog::mainTexture() const {
    static const std::shared_ptr<Engine::Texture> none;
    Engine::UI::RawImage* raw = mainImage.get();
    return raw ? raw->texture() : none;
}

// `progressSource` wins over the controller when both are set. With neither, or with no current
// data, the result is 0, which is below the 50 needed and blocks publishing.
int FinishCommunityDialog::CurrentProgress() const {
    if (progressSource) return progressSource();
    const FreeModeEngine* cm = freeModeCM.get();
    const FreeModeData* data = cm ? cm->CurrentData() : nullptr;
    return data ? data->GetProgress() : 0;
}

// May return null when neither the field nor the app object supplies a loader; LoadCommunityImages
// handles that as a failed download.
Remote::CommunityImagesLoader* FinishCommunityDialog::Loader() const {
    if (Remote::CommunityImagesLoader* l = loader.get()) return l;
    GameManager* app = GameManager::Instance.get();
    return app ? app->communityImagesLoader.get() : nullptr;
}

void FinishCommunityDialog::WriteAllowance() {
    if (Engine::UI::Text* t = countPublicationsText.get()) t->SetText(std::to_string(Allowance()));
}

// Order matters here: the generation is raised before LoadCommunityImages captures it, and
// InitPlayerItem sets the current item before the buttons and the rating read it. Progress and the
// pull threshold are sampled once per opening.
void FinishCommunityDialog::OpenDialog() {
    ShowDialog();
    ++generation_;
    listAnswered_ = false;
    progress = CurrentProgress();
    valueToRefreshCommunityItems = Steps::RefreshThreshold();
    InitPlayerItem();
    SetPlayerArtToMainImage();
    UpdateViewButtons();
    LoadCommunityImages();
    UpdateRating();
    InitPublishButtonText();
    WriteAllowance();
}

// Repeats the opening on a dialog that is already shown, keeping its progress, pull threshold and
// displayed allowance. RemoveItems has to come first, because it clears the very pointers
// InitPlayerItem sets again.
void FinishCommunityDialog::RefreshItems() {
    RemoveItems();
    ++generation_;
    listAnswered_ = false;
    InitPlayerItem();
    SetPlayerArtToMainImage();
    UpdateViewButtons();
    LoadCommunityImages();
    UpdateRating();
    InitPublishButtonText();
}

void FinishCommunityDialog::CloseDialog() {
    // Also ends a PublishRoutine that is still waiting for the preview file; at that point no
    // publication has been spent. An upload already started is not a coroutine of this dialog and
    // can still answer later.
    Engine::StopAllCoroutines(this);
    publishing_ = false;
    ++generation_;
    progress = 0;
    SetActive(noPicturesIcon.get(), false);
    RemoveItems();
    SetLikeOpacity(kDimmed);
    DialogManager::CloseDialog();
}

// The new item becomes both `playerItem` and `currentItem`. `isCommunityItem` false marks the art
// as not yet in the list; the button layout, the image path and PublishImage all branch on that
// flag.
void FinishCommunityDialog::InitPlayerItem() {
    UploadedItem* pref = uploadedItemPref.get();
    if (!pref) return;
    // Outside the list until the art is published; it waits there inactive.
    Engine::GameObject* go = Engine::Instantiate(pref->gameObject(), gameObject()->transform());
    go->SetName("PlayerItem");
    go->SetActive(false);
    UploadedItem* item = go->GetComponent<UploadedItem>();
    item->isPlayerItem = true;
    item->isCommunityItem = false;
    item->likes = 0;
    item->dislikes = 0;
    item->place = Place;
    playerItem = item;
    currentItem = item;
}

// Borrows the texture the finish screen already shows, so the first view needs no file to be read.
// The overlay is made transparent at once, otherwise a cover left from an earlier picture would
// hide it.
void FinishCommunityDialog::SetPlayerArtToMainImage() {
    SetAlphaNow(overlayImage.get(), 0.0f);
    if (Engine::UI::RawImage* raw = mainImage.get())
        raw->SetTexture(finishMainImage ? finishMainImage->texture() : nullptr);
}

void FinishCommunityDialog::SetLikeOpacity(float alpha) { FadeGroup(likeButtonGroup.get(), alpha, 0.0f); }

// Picks one of three layouts: a picture from the list, the player's art after publishing, or the
// art before publishing. Example: another user's unrated picture, with the own art unpublished,
// gives like, back and the count, with the like button at opacity 1. The player's unpublished art
// gives the publish button alone.
void FinishCommunityDialog::UpdateViewButtons() {
    UploadedItem* item = currentItem.get();
    const bool published = GameSessionData::imgWasPublished;
    bool like = false, publish = false, back = false, likesShown = false;
    float opacity = kDimmed;
    if (item && item->isCommunityItem) {
        like = true;
        back = !published;
        likesShown = true;
        // Full opacity means a like would be accepted. Own art and pictures already rated stay at
        // 0.35; RateImage repeats both tests and answers with a notification.
        if (!item->isPlayerItem && !Remote::CommunityRecords::WasRated(item->GetPictureId(), item->GetFileName(true)))
            opacity = 1.0f;
    } else if (published) {
        // Reached when the session flag says the art was published but the current item is the
        // fresh one from InitPlayerItem, for instance after reopening the dialog.
        like = true;
        likesShown = true;
    } else {
        publish = true;
    }
    // Every state is written on each call, so nothing remains from the previous layout.
    if (likeButton) SetActive(likeButton->gameObject(), like);
    if (publishButton) SetActive(publishButton->gameObject(), publish);
    if (backToArtButton) SetActive(backToArtButton->gameObject(), back);
    SetLikeOpacity(opacity);
    if (likesText) SetActive(likesText->gameObject(), likesShown);
}

// Both arguments are translation terms, not finished text; they are translated here, just before
// the icon is switched on.
void FinishCommunityDialog::SetNoPictures(const std::string& term1, const std::string& term2) {
    if (Engine::UI::Text* t = noPicturesText1.get()) t->SetText(Translate(term1));
    if (Engine::UI::Text* t = noPicturesText2.get()) t->SetText(Translate(term2));
    SetActive(noPicturesIcon.get(), true);
}

// The generation is captured when the request starts. If the dialog is refreshed or closed
// meanwhile, the number differs and the late answer is dropped, so it cannot add old items to a
// new list.
void FinishCommunityDialog::LoadCommunityImages() {
    Remote::CommunityImagesLoader* l = Loader();
    Engine::Ref<FinishCommunityDialog> self(this);
    const uint64_t generation = generation_;
    auto onError = [self, generation](const std::string&) {
        if (!self || self->generation_ != generation) return;
        self->listAnswered_ = true;
        self->SetNoPictures("Dialogs/Community/NotLoadedImages", "Dialogs/Community/CheckInternet");
        FadeGroup(self->refreshIcon.get(), 0.0f, 0.0f);
    };
    // A missing loader goes through the same handler as a failed request, so the list counts as
    // answered and the user sees the message about loading.
    if (!l) {
        onError("no community client");
        return;
    }
    l->DownloadCommunityImagesByPictureId(
        PictureId(),
        [self, generation](Remote::UploadedData data) {
            if (!self || self->generation_ != generation) return;
            self->listAnswered_ = true;
            // An empty list is a valid answer, not an error, and gets its own message inviting the
            // user to be first.
            if (data.files.empty()) {
                self->SetNoPictures("Dialogs/SharedImages/NoImages", "Dialogs/Community/BeFirst");
                return;
            }
            FadeGroup(self->refreshIcon.get(), 0.0f, 0.25f);
            self->CreateCommunityItemsFromData(std::move(data));
        },
        onError);
}

void FinishCommunityDialog::CreateCommunityItemsFromData(Remote::UploadedData data) {
    SetActive(noPicturesIcon.get(), false);
    UploadedItem* pref = uploadedItemPref.get();
    Engine::UI::RectTransform* container = itemsContainer.get();
    if (!pref || !container) return;
    // Items are created in the order of the files, so sorting has to happen before the loop. The
    // data was taken by value, which leaves the caller's copy untouched.
    data.SortFilesBy3();
    const std::string userId = GameSessionData::UserId();
    Engine::Ref<FinishCommunityDialog> self(this);
    for (const Remote::UploadedFile& file : data.files) {
        UploadedItem* item =
            Steps::NewCommunityItem(*pref, container, pref->gameObject()->name(), file.GetUrl(), file.GetLikes(),
                                    file.GetDislikes(), Place, [self](UploadedItem* it) {
                                        if (self) self->OnItemClick(it);
                                    });
        item->isPlayerItem = false;
        // An upload is named after its user's id, so a match is the player's own earlier version.
        // The flag lets InsertPlayerItemToScroll reuse this entry, and `isPlayerItem` keeps the
        // player from liking it.
        if (file.GetFileName(true) == userId) {
            hasPlayerItemInItems = true;
            item->SetYourArtBadge(true);
            item->isPlayerItem = true;
        } else {
            item->SetYourArtBadge(false);
        }
        items.emplace_back(item);
    }
}

void FinishCommunityDialog::UpdateRating() {
    Engine::UI::Text* t = likesText.get();
    UploadedItem* item = currentItem.get();
    if (!t || !item) return;
    t->SetText(Steps::CountText(item->likes));
}

void FinishCommunityDialog::InitPublishButtonText() {
    if (Engine::UI::Text* t = publishButtonText.get())
        t->SetText(Translate(Remote::CommunityRecords::WasPublished(PictureId()) ? "Dialogs/Community/RePublish"
                                                                                 : "Dialogs/Community/Publish"));
}

// Tapping the picture already shown plays the click and stops there, which avoids a needless fade
// and reload. `currentItem` is changed before the three updates because they read it.
void FinishCommunityDialog::OnItemClick(UploadedItem* item) {
    PlayClick();
    if (!item || item == currentItem.get()) return;
    currentItem = item;
    if (communityNotification) communityNotification->StopShow();
    UpdateMainImage(true);
    UpdateViewButtons();
    UpdateRating();
}

// The player's item is not a community item before publishing, so UpdateMainImage resolves to the
// local preview file, not to a cached download.
void FinishCommunityDialog::BackToPlayerArt() {
    PlayClick();
    currentItem = playerItem;
    if (communityNotification) communityNotification->StopShow();
    UpdateViewButtons();
    UpdateMainImage(true);
    UpdateRating();
}

// Covers the large picture, then loads the new one behind the cover. The path is fixed at the
// call, and the request number decides whether the load still counts. Example: tapping A and then
// B during the fade gives requests 1 and 2; a load for A finds 2 and does nothing.
void FinishCommunityDialog::UpdateMainImage(bool hideMainImage) {
    Engine::UI::Graphic* overlay = overlayImage.get();
    UploadedItem* item = currentItem.get();
    const std::string path =
        item && item->isCommunityItem ? item->CachePath() : Utils::Pathes::GetPathToCurrentPreviewFreeMode();
    const uint64_t request = ++imageRequest_;
    Engine::Ref<FinishCommunityDialog> self(this);
    auto load = [self, request, path] {
        if (self && self->imageRequest_ == request) self->LoadMainImage(path);
    };
    if (!overlay) {
        load();
        return;
    }
    // An earlier fade still running would write the same alpha as the new one.
    Engine::Tweens::Kill(overlay);
    if (!hideMainImage) {
        SetAlphaNow(overlay, 0.0f);
        load();
        return;
    }
    Engine::Tweens::ToAlpha(
        Engine::TweenTarget(overlay), [overlay] { return overlay->color(); },
        [overlay](Engine::Color v) { overlay->SetColor(v); }, 1.0f, kImageFade)
        .OnComplete(load);
}

// A missing file is logged and the picture and overlay are left as they are. Otherwise the
// previous unfinished request is aborted, so one image request at most is in flight.
void FinishCommunityDialog::LoadMainImage(const std::string& path) {
    if (!Remote::CommunityImageCache::Exists(path)) {
        Engine::LogError("Main image file not exists! - " + path);
        return;
    }
    if (mainRequest_ && !mainRequest_.isDone()) mainRequest_.Abort();
    const uint64_t request = imageRequest_;
    Engine::Ref<FinishCommunityDialog> self(this);
    // Decoded off the main thread; a file that does not decode leaves the cover on.
    mainRequest_ = Engine::Http::GetTexture("file://" + path, [self, request, path](Engine::HttpResponse&& r) {
        // Second check of the number: the first one was made before reading began, and another
        // picture may have been chosen during the decoding.
        if (!self || self->imageRequest_ != request) return;
        self->mainRequest_ = {};
        if (std::shared_ptr<Engine::Texture2D> tex = Steps::DecodedImage(r, path))
            Steps::ShowImage(self->mainImage.get(), self->_texture, std::move(tex), self->overlayImage.get());
    });
}

// Refusals come first, own art and then an existing rating, each with its own notification;
// nothing is sent in those cases.
void FinishCommunityDialog::RateImage(bool isLike) {
    PlayClick();
    UploadedItem* item = currentItem.get();
    if (!item) return;
    if (item->isPlayerItem) {
        if (communityNotification) communityNotification->ShowCantLikeYourArt();
        return;
    }
    const std::string pictureId = item->GetPictureId();
    const std::string fileName = item->GetFileName(true);
    if (Remote::CommunityRecords::WasRated(pictureId, fileName)) {
        if (communityNotification) communityNotification->ShowAlreadyRate();
        return;
    }
    // Sent without waiting: the count, the notification and the dimming follow at once, and an
    // error changes none of them.
    ImageLiker::Initialize()
        ->SetPictureId(pictureId)
        ->SetFileName(fileName)
        ->OnError([](const std::string&) {})
        ->Rate(isLike);
    if (isLike) {
        // `UnknownLikes` is a marker, not a count; adding one would turn it into a number that
        // looks real.
        if (item->likes != Remote::UploadedFile::UnknownLikes) ++item->likes;
    } else {
        ++item->dislikes;
    }
    if (communityNotification) communityNotification->ShowRateNotif(isLike);
    SetLikeOpacity(kDimmed);
    UpdateRating();
}

// Checks run from cheap to final: wrong item, upload already running, progress, allowance. With a
// limit of 50, progress 49 is refused and 50 passes. The progress is the value taken at opening.
void FinishCommunityDialog::PublishImage() {
    PlayClick();
    UploadedItem* item = currentItem.get();
    if (item && item->isCommunityItem) return;
    if (publishing_) return;
    if (progress < necessaryProgressToPublish) {
        if (communityNotification) communityNotification->ShowNoPublish();
        return;
    }
    if (Allowance() <= 0) {
        if (Dialogs::DialogManager* popup = publicationsPopup.get()) popup->ShowDialog();
        Engine::Log("Нет публикаций");
        return;
    }
    // Set before the routine starts. Should it fail immediately, OnPublishFailed resets the flag
    // and the button, and setting them afterwards would lock publishing.
    publishing_ = true;
    if (Engine::UI::Button* b = publishButton.get()) b->SetInteractable(false);
    publishRoutine_ = Engine::StartCoroutine(this, PublishRoutine());
}

Engine::Routine FinishCommunityDialog::PublishRoutine() {
    const std::string path = Utils::Pathes::GetPathToCurrentPreviewFreeMode();
    // The preview of the Done that led here may still be on its way to the disk.
    float waited = 0.0f;
    // Unscaled time keeps the limit at about five real seconds even if the game's time scale is 0.
    while (PreviewManager::IsPending(path) && waited < kPreviewWait) {
        co_await Engine::NextFrame();
        waited += Engine::Time::unscaledDeltaTime();
    }
    // A preview still pending after the wait is replaced by empty data, so a half-written file is
    // not uploaded. The test below checks `file` before touching `bytes`.
    Engine::FileData file = PreviewManager::IsPending(path) ? Engine::FileData{} : Engine::ReadFile(path);
    if (!file || file.bytes->empty()) {
        Engine::LogError("Preview for the upload not readable: " + path);
        OnPublishFailed();
        co_return;
    }
    Engine::Ref<FinishCommunityDialog> self(this);
    const std::string name = GameSessionData::Item ? GameSessionData::Item->itemName : std::string();
    Remote::ImageUploader::Initialize()
        ->SetPictureId(GameSessionData::CollectionId, name)
        ->SetBytes(std::move(*file.bytes))
        ->SetFieldName("myimage")
        ->OnComplete([self] {
            // Set outside the check on the dialog: the picture counts as published for the session
            // even when the dialog no longer exists.
            GameSessionData::imgWasPublished = true;
            if (self) self->OnPublishSuccess();
        })
        ->OnError([self] {
            if (self) self->OnPublishFailed();
        })
        ->Upload();
    // Spent when the upload starts; a failed upload does not give it back.
    Engine::Prefs::SetInt(Utils::CommonStrings::PublishesCountKey, Allowance() - 1);
    WriteAllowance();
}

// The buttons are refreshed before the item is moved into the list. With the player's item
// current, the published branch shows a dimmed like button and the count; once the item is a
// community item, the same layout would result.
void FinishCommunityDialog::OnPublishSuccess() {
    publishing_ = false;
    GameSessionData::imgWasPublished = true;
    UpdateViewButtons();
    UpdateRating();
    if (Engine::UI::Button* b = publishButton.get()) b->SetInteractable(true);
    SetActive(noPicturesIcon.get(), false);
    InsertPlayerItemToScroll();
    if (communityNotification) communityNotification->ShowPublishNotif(true);
}

// Makes another attempt possible. A failure on reading the preview has cost nothing, since the
// allowance is reduced after the upload starts.
void FinishCommunityDialog::OnPublishFailed() {
    publishing_ = false;
    if (communityNotification) communityNotification->ShowPublishNotif(false);
    if (Engine::UI::Button* b = publishButton.get()) b->SetInteractable(true);
}

// Copies the local preview into the community cache under the user's id, so the list can show the
// new art without downloading it. A failed copy is logged and the item is still added.
void FinishCommunityDialog::InsertPlayerItemToScroll() {
    const std::string userId = GameSessionData::UserId();
    const std::string cache = Remote::CommunityImageCache::PathFor(PictureId(), userId + ".png");
    if (!Remote::CommunityImageCache::CopyInto(Utils::Pathes::GetPathToCurrentPreviewFreeMode(), cache))
        Engine::LogWarning("The published art was not copied into the community cache: " + cache);
    Engine::Ref<FinishCommunityDialog> self(this);
    auto click = [self](UploadedItem* it) {
        if (self) self->OnItemClick(it);
    };
    // Publishing again: the entry from the server list is reset to zero likes and dislikes and
    // becomes current, and the hidden player item stays unused. Without a match the code falls
    // through to inserting that item.
    if (hasPlayerItemInItems) {
        for (const auto& ref : items) {
            UploadedItem* item = ref.get();
            if (!item || item->GetFileName(true) != userId) continue;
            item->Init(item->url, 0, 0, Place, click);
            currentItem = item;
            return;
        }
    }
    UploadedItem* item = playerItem.get();
    Engine::UI::RectTransform* container = itemsContainer.get();
    if (!item || !container) return;
    item->transform()->SetParent(container, false);
    item->transform()->SetAsFirstSibling();
    item->transform()->SetLocalScale({1, 1, 1});
    item->gameObject()->SetActive(true);
    // From here on UpdateMainImage takes the cached path for this item, and PublishImage refuses
    // it.
    item->isCommunityItem = true;
    item->Init(cache, 0, 0, Place, click);
    item->SetYourArtBadge(true);
    items.emplace_back(item);
}

// An empty list or a negative pull is ignored. When PullToRefresh returns true, the whole list is
// rebuilt through RefreshItems.
void FinishCommunityDialog::OnScrollValueChanged() {
    Engine::UI::RectTransform* content = itemsContainer.get();
    if (!content || items.empty()) return;
    const float x = Steps::Pull(content->anchoredPosition().x);
    if (x < 0.0f) return;
    if (Steps::PullToRefresh(x, valueToRefreshCommunityItems, needRefreshCommunity, refreshIcon.get())) RefreshItems();
}

void FinishCommunityDialog::RemoveItems() {
    items.clear();
    hasPlayerItemInItems = false;
    // Before publishing, the player's item sits outside the container, where the loop below would
    // not reach it.
    if (UploadedItem* p = playerItem.get()) Engine::Destroy(p->gameObject());
    playerItem = {};
    currentItem = {};
    // Walks from the last child to the first, so the remaining indexes stay valid even if a child
    // leaves the container at once: with three children, 2, 1, 0.
    if (Engine::UI::RectTransform* container = itemsContainer.get())
        for (int i = container->childCount() - 1; i >= 0; --i) Engine::Destroy(container->GetChild(i)->gameObject());
}

}  // namespace Tintora::Coloring
