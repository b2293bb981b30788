/*
 * Shows one published picture large, with its vote counts and a row of other publications of the
 * same picture. Both ways of opening end in Open, which creates the primary item first, because
 * the main image, the counts, the like button and the list request all read currentItem. Answers
 * that arrive later are matched against generation_ and imageRequest_, so those for an earlier
 * list or image are dropped. Update places the rest of a long list and picks up a main image that
 * was not yet on disk.
 */
#include "app/menu/dialogs/CommunityDialog.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/common/CommunityImageNotification.hpp"
#include "app/common/JapanLocalization.hpp"
#include "app/common/UiFades.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/remote/CommunityDialogSteps.hpp"
#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/remote/ImageLiker.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/remote/UploadedFile.hpp"
#include "app/remote/UploadedItem.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/Http.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/GlyphAtlas.hpp"

namespace Tintora::Dialogs {

using Remote::UploadedFile;
using Remote::UploadedItem;
using Utils::GameSessionData;

namespace {

using Common::FadeGroup;
using Common::SetActive;
using Common::SetAlphaNow;

using Steps = Remote::CommunityDialogSteps;

constexpr float kImageFade = Steps::kImageFade;
const char* const kUnknown = "\u2013";

bool IsTesting() {
    Configs::GameConfig* config = Menu::MenuApp::Config();
    return config && config->isTesting;
}

}  // namespace

void CommunityDialog::VisitReferences(Engine::ReferenceVisitor& visit) {
    DialogManager::VisitReferences(visit);
    visit(uploadedItemPref);
    visit(communityNotification);
    visit(mainImage);
    visit(itemsParent);
    visit(overlayImage);
    visit(likesText);
    visit(dislikesText);
    visit(contentScroll);
    visit(coloringButton);
    visit(likeButton);
    visit(likeButtonGroup);
    visit(refreshIcon);
    visit(adIcon);
}

// The dialog is passed as the owner of these handlers, which is what OnDestroy unsubscribes by.
void CommunityDialog::Awake() {
    DialogManager::Awake();
    Steps::OnClick(coloringButton.get(), this, [](CommunityDialog& d) { d.OnColoringClick(); });
    Steps::OnClick(likeButton.get(), this, [](CommunityDialog& d) { d.RateImage(true); });
    Steps::OnScroll(contentScroll.get(), this, [](CommunityDialog& d) { d.OnScrollValueChanged(); });
}

void CommunityDialog::OnDestroy() {
    if (Engine::UI::Button* b = coloringButton.get()) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::Button* b = likeButton.get()) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::ScrollRect* s = contentScroll.get()) s->onValueChanged.UnsubscribeOwner(this);
    if (mainRequest_ && !mainRequest_.isDone()) mainRequest_.Abort();
    // _mainTexture holds only a texture the dialog decoded itself. One borrowed from an item is
    // never stored there, so it is not destroyed here.
    if (_mainTexture) _mainTexture->Destroy();
    _mainTexture.reset();
}

// A loader set on the dialog takes precedence over the app's shared one. The result can still be
// null, and LoadCommunityImages checks for that.
Remote::CommunityImagesLoader* CommunityDialog::Loader() const {
    if (Remote::CommunityImagesLoader* l = loader.get()) return l;
    return Menu::MenuApp::CommunityLoader();
}

// A publication's file name is its author's user id, so comparing the two tells whose it is.
bool CommunityDialog::IsOwn(const UploadedItem* item) const {
    return item && item->GetFileName(true) == GameSessionData::UserId();
}

std::vector<UploadedItem*> CommunityDialog::Items() const {
    std::vector<UploadedItem*> out;
    Engine::UI::RectTransform* parent = itemsParent.get();
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::Transform* child = parent->GetChild(i);
        // Items given to Destroy can still be children of the row for a while. Skipping them keeps
        // a row that was just cleared and refilled from returning old items beside the new ones.
        if (child->gameObject()->isDestroying()) continue;
        if (UploadedItem* item = child->gameObject()->GetComponent<UploadedItem>()) out.push_back(item);
    }
    return out;
}

void CommunityDialog::OpenDialog(const Menu::ImageCellModel& model, std::function<void()> onColoringButtonClick) {
    ShowDialog();
    fromProfile_ = false;
    primaryItemModel = model;
    _onColoringClick = std::move(onColoringButtonClick);
    Open();
}

// Only an address and two counts are known here, so the model is filled in by hand. It is marked
// unlocked, which keeps the ad icon hidden in Open.
void CommunityDialog::OpenDialogFromProfile(const std::string& url, int likes, int dislikes) {
    ShowDialog();
    fromProfile_ = true;
    Menu::ImageCellModel model;
    model.picUrl = url;
    model.likes = likes;
    model.dislikes = dislikes;
    model.isUnlocked = true;
    model.isCommunity = true;
    primaryItemModel = model;
    Engine::Ref<CommunityDialog> self(this);
    // Looks up the current item at the time of the press, so it opens the picture of whichever
    // publication is selected then.
    _onColoringClick = [self] {
        if (self) self->GoColoringCurrentItem();
    };
    Open();
}

void CommunityDialog::Open() {
    // A second opening while open starts over with the new publication.
    RemoveItems();
    valueToRefreshCommunityItems = Steps::RefreshThreshold();
    needRefreshCommunity = false;
    // Only a picture that is still locked and is of the ads type shows the icon.
    SetActive(adIcon.get(), !primaryItemModel.isUnlocked && primaryItemModel.picType == Struct::ItemType::Ads);
    FadeGroup(refreshIcon.get(), 0.0f, 0.0f);
    // Brings the row back to its start sideways and keeps its height, as an earlier opening may
    // have left it scrolled.
    if (Engine::UI::RectTransform* parent = itemsParent.get())
        parent->SetAnchoredPosition({0, parent->anchoredPosition().y});
    CreatePrimaryItem(primaryItemModel.picUrl, primaryItemModel.likes, primaryItemModel.dislikes);
    UpdateMainImage();
    UpdateRating();
    UpdateRateButtons();
    LoadCommunityImages();
}

void CommunityDialog::CreatePrimaryItem(const std::string& url, int likes, int dislikes) {
    UploadedItem* pref = uploadedItemPref.get();
    Engine::UI::RectTransform* parent = itemsParent.get();
    // Without a prefab or a row no item is made and currentItem stays empty. The steps that follow
    // accept that: the counts show a dash, the like button is dimmed and no list is requested.
    if (!pref || !parent) return;
    Engine::Ref<CommunityDialog> self(this);
    UploadedItem* item =
        Steps::NewCommunityItem(*pref, parent, "PrimaryItem", url, likes, dislikes, Place, [self](UploadedItem* it) {
            if (self) self->OnItemClick(it);
        });
    item->isPrimaryItem = true;
    const bool own = IsOwn(item);
    // Set for the primary item as well as for those from the list, so the user's own art carries
    // its badge wherever it stands in the row.
    item->isPlayerItem = own;
    item->SetYourArtBadge(own);
    currentItem = item;
    MarkCurrentItem();
}

// Does the costly first work of showing the dialog while it is still hidden: fonts, meshes and
// texture uploads. A dialog that is already visible is left alone.
void CommunityDialog::WarmUp() {
    if (gameObject()->activeSelf()) return;
    ++warmUps_;
    // Textures go to the GPU only where there is a GPU context to take them.
    const bool gl = SDL_GL_GetCurrentContext() != nullptr;
    // Each text in the font of the language first, as it will take it when shown.
    for (JapanLocalization* font : gameObject()->GetComponentsInChildren<JapanLocalization>(true)) font->ApplyFont();
    for (Engine::UI::Graphic* graphic : gameObject()->GetComponentsInChildren<Engine::UI::Graphic>(true)) {
        // Asked for before the check on gl, so the meshes are fetched even where no texture can be
        // bound.
        const Engine::UI::UiMesh& mesh = graphic->GetMesh();
        if (!gl) continue;
        for (const Engine::UI::UiMesh::Part& part : mesh.parts())
            if (part.texture) part.texture->Bind(0);
    }
    // Comes after the loop, when the meshes of all texts have been asked for and their glyphs are
    // known.
    if (gl) Engine::UI::GlyphAtlas::FlushAll();
}

Engine::GameObject* CommunityDialog::SelectionMarkOf(const UploadedItem* item) {
    if (!item) return nullptr;
    Engine::Transform* mark = item->transform()->Find(SelectedMark);
    return mark ? mark->gameObject() : nullptr;
}

void CommunityDialog::MarkCurrentItem() {
    // Goes over the whole row, so the mark leaves the old item in the same pass that gives it to
    // the new one.
    for (UploadedItem* item : Items()) SetActive(SelectionMarkOf(item), item == currentItem.get());
}

// Puts the cover over the image at once, then takes one of two routes: a file in the cache is
// decoded through a request, while a missing one is left to Update, which waits for the item's own
// texture.
void CommunityDialog::UpdateMainImage() {
    SetAlphaNow(overlayImage.get(), 1.0f);
    mainFromItem_ = false;
    // Raised before any early return, so a decode still running for the previous item can no
    // longer change the picture.
    const uint64_t request = ++imageRequest_;
    UploadedItem* item = currentItem.get();
    if (!item) return;
    const std::string path = item->CachePath();
    if (path.empty() || !Remote::CommunityImageCache::Exists(path)) {
        Engine::LogError("Main image file not exists! - " + path);
        // Shown as soon as the item's own download has it.
        mainFromItem_ = true;
        return;
    }
    // Saves the work of a decode nobody will see; the number check in the callback covers an
    // answer that gets through all the same.
    if (mainRequest_ && !mainRequest_.isDone()) mainRequest_.Abort();
    Engine::Ref<CommunityDialog> self(this);
    // Decoded off the main thread; a file that does not decode leaves the cover on rather than
    // trying again every frame.
    mainRequest_ = Engine::Http::GetTexture("file://" + path, [self, request, path](Engine::HttpResponse&& r) {
        // If item A was asked for as request 4 and a click on B made it 5, the answer carrying 4
        // stops here.
        if (!self || self->imageRequest_ != request) return;
        self->mainRequest_ = {};
        if (std::shared_ptr<Engine::Texture2D> tex = Steps::DecodedImage(r, path))
            Steps::ShowImage(self->mainImage.get(), self->_mainTexture, std::move(tex), self->overlayImage.get());
    });
}

void CommunityDialog::Update() {
    // The frame the list came in has placed its share already.
    if (!pendingFiles_.empty() && Engine::Time::frameCount() != pendingFrame_) CreatePendingItems();
    if (!mainFromItem_) return;
    UploadedItem* item = currentItem.get();
    // The item can be gone before its download ends; clearing the flag stops the wait.
    if (!item) {
        mainFromItem_ = false;
        return;
    }
    // Not loaded yet, so the flag stays set and the next frame looks again.
    if (!item->texture()) return;
    mainFromItem_ = false;
    // The item owns this texture; the dialog only shows it.
    if (Engine::UI::RawImage* raw = mainImage.get()) raw->SetTexture(item->texture());
    // Destroyed only after the image shows the item's texture, so it is not left displaying a
    // destroyed one.
    if (_mainTexture) _mainTexture->Destroy();
    _mainTexture.reset();
    Steps::FadeOut(overlayImage.get());
}

void CommunityDialog::UpdateRating() {
    UploadedItem* item = currentItem.get();
    if (Engine::UI::Text* t = likesText.get()) t->SetText(item ? Steps::CountText(item->likes) : kUnknown);
    if (Engine::UI::Text* t = dislikesText.get()) t->SetText(item ? Steps::CountText(item->dislikes) : kUnknown);
}

void CommunityDialog::SetLikeOpacity(float alpha) { FadeGroup(likeButtonGroup.get(), alpha, 0.0f); }

// Dimming is only a hint. The button still takes presses, so RateImage can tell the user why a
// vote on their own art or a second vote is refused.
void CommunityDialog::UpdateRateButtons() {
    UploadedItem* item = currentItem.get();
    const bool dim =
        !item || IsOwn(item) || Remote::CommunityRecords::WasRated(item->GetPictureId(), item->GetFileName(true));
    SetLikeOpacity(dim ? kDimmed : 1.0f);
}

void CommunityDialog::SetInteractableRateButtons(bool state) {
    if (Engine::UI::Button* b = likeButton.get()) b->SetInteractable(state);
}

// Lets the user press again after a failure. The ids were captured when the vote was sent, so the
// log names the right publication even if another is selected by now.
void CommunityDialog::OnRateError(const std::string& pictureId, const std::string& fileName,
                                  const std::string& errorMsg) {
    Engine::LogWarning("Rating " + pictureId + "/" + fileName + " failed: " + errorMsg);
    SetInteractableRateButtons(true);
}

void CommunityDialog::LoadCommunityImages() {
    listAnswered_ = false;
    UploadedItem* item = currentItem.get();
    Remote::CommunityImagesLoader* l = Loader();
    Engine::Ref<CommunityDialog> self(this);
    // Each load gets its own number, and closing raises it too. After a refresh takes it from 2 to
    // 3, the answer to load 2 is ignored by both callbacks.
    const uint64_t generation = ++generation_;
    auto onError = [self, generation](const std::string&) {
        if (!self || self->generation_ != generation) return;
        self->listAnswered_ = true;
        FadeGroup(self->refreshIcon.get(), 0.0f, kImageFade);
    };
    // A missing loader or item ends like a failed request, through the same handler. That works
    // because generation was taken just above and still matches.
    if (!l || !item) {
        onError("no community client");
        return;
    }
    l->DownloadCommunityImagesByPictureId(
        item->GetPictureId(),
        [self, generation](Remote::UploadedData data) {
            if (!self || self->generation_ != generation) return;
            self->listAnswered_ = true;
            if (data.files.empty()) {
                Engine::LogWarning("Other images files count is 0.");
                return;
            }
            // The row is filled before the icon starts to fade.
            self->CreateCommunityItems(std::move(data));
            FadeGroup(self->refreshIcon.get(), 0.0f, kImageFade);
        },
        onError);
}

void CommunityDialog::CreateCommunityItems(Remote::UploadedData data) {
    // Sorted before the primary publication is taken out; the filter keeps the order, so the row
    // follows the sorted list.
    data.SortFilesBy3();
    // The primary publication is in the row already.
    const std::string primary = UploadedFile::FileNameOf(primaryItemModel.picUrl, true);
    pendingFiles_.clear();
    for (UploadedFile& file : data.files)
        if (file.GetFileName(true) != primary) pendingFiles_.push_back(std::move(file));
    // The first share is placed right away. Noting the frame number keeps Update from placing a
    // second share in the same frame.
    pendingAt_ = 0;
    pendingFrame_ = Engine::Time::frameCount();
    CreatePendingItems();
}

void CommunityDialog::CreatePendingItems() {
    UploadedItem* pref = uploadedItemPref.get();
    Engine::UI::RectTransform* parent = itemsParent.get();
    if (!pref || !parent) {
        // Dropping the list stops Update from coming back here every frame with nowhere to put the
        // items.
        pendingFiles_.clear();
        return;
    }
    const std::string userId = GameSessionData::UserId();
    Engine::Ref<CommunityDialog> self(this);
    // A long list is laid out over a few frames, so the frame it arrives in stays short.
    const size_t end = std::min(pendingFiles_.size(), pendingAt_ + kItemsPerFrame);
    // pendingAt_ is a member, so the next call goes on where this one stopped. If kItemsPerFrame
    // were 5, 12 files would go in as 5, 5 and 2.
    for (; pendingAt_ < end; ++pendingAt_) {
        // A reference into the list, which is why the list is cleared only after the loop.
        const UploadedFile& file = pendingFiles_[pendingAt_];
        const bool own = file.GetFileName(true) == userId;
        UploadedItem* item =
            Steps::NewCommunityItem(*pref, parent, pref->gameObject()->name(), file.GetUrl(), file.GetLikes(),
                                    file.GetDislikes(), Place, [self](UploadedItem* it) {
                                        if (self) self->OnItemClick(it);
                                    });
        item->isPrimaryItem = false;
        item->isPlayerItem = own;
        item->SetYourArtBadge(own);
    }
    // An empty list is the sign to Update that nothing is left to place.
    if (pendingAt_ >= pendingFiles_.size()) {
        pendingFiles_.clear();
        pendingAt_ = 0;
    }
}

void CommunityDialog::OnItemClick(UploadedItem* item) {
    PlayClick();
    // Pressing the selected item again plays the click but does not reload the image or cover it.
    if (!item || item == currentItem.get()) return;
    // Must be set before the calls below, as the mark, the image, the button and the counts are
    // all worked out from currentItem.
    currentItem = item;
    MarkCurrentItem();
    if (communityNotification) communityNotification->StopShow();
    UpdateMainImage();
    UpdateRateButtons();
    UpdateRating();
}

// Sends a vote for the current item and shows its effect without waiting for the answer. The
// refusals come first and change nothing, so a refused vote leaves the counts and the button as
// they were.
void CommunityDialog::RateImage(bool isLike) {
    PlayClick();
    UploadedItem* item = currentItem.get();
    if (!item) return;
    // In a testing configuration both refusals are passed over, so own and already rated pictures
    // can be voted on.
    const bool testing = IsTesting();
    if (IsOwn(item) && !testing) {
        if (communityNotification) communityNotification->ShowCantLikeYourArt();
        return;
    }
    // Copied out of the item, because a refresh or a close may remove it before the answer comes.
    const std::string pictureId = item->GetPictureId();
    const std::string fileName = item->GetFileName(true);
    if (Remote::CommunityRecords::WasRated(pictureId, fileName) && !testing) {
        if (communityNotification) communityNotification->ShowAlreadyRate();
        return;
    }
    Engine::Ref<CommunityDialog> self(this);
    ImageLiker::Initialize()
        ->SetPictureId(pictureId)
        ->SetFileName(fileName)
        ->OnSuccess([self](const std::string&) {
            if (self) self->SetInteractableRateButtons(true);
        })
        ->OnError([self, pictureId, fileName](const std::string& error) {
            if (self) self->OnRateError(pictureId, fileName, error);
        })
        ->Rate(isLike);
    // Counted at once; a failed request leaves the count as the user saw it.
    int& count = isLike ? item->likes : item->dislikes;
    // UnknownLikes stands for a count that is not known. Adding one would turn it into what looks
    // like a real number, so it stays, while a known 7 becomes 8.
    if (count != UploadedFile::UnknownLikes) ++count;
    // RefreshItems builds the primary item anew from the model, so the model has to carry the vote
    // too or a refresh would show the old count.
    if (item->isPrimaryItem) {
        int& primary = isLike ? primaryItemModel.likes : primaryItemModel.dislikes;
        if (primary != UploadedFile::UnknownLikes) ++primary;
    }
    // Off until the answer arrives, so one vote is under way at a time; success and failure both
    // turn it on again.
    SetInteractableRateButtons(false);
    SetLikeOpacity(kDimmed);
    UpdateRating();
    if (communityNotification) communityNotification->ShowRateNotif(isLike);
}

bool CommunityDialog::CurrentPictureInCatalogue() const {
    UploadedItem* item = currentItem.get();
    if (!item) return false;
    const std::string name = item->GetPictureName();
    auto catalogue = Menu::MenuApp::Catalogue();
    // An address that yields no name, or a catalogue that is not there, counts as not found.
    if (name.empty() || !catalogue) return false;
    // FindItem answers a bare record for a picture it does not hold; only a catalogue entry counts.
    const int categoryId = item->GetCategoryId();
    // Both parts must match, as the same name may occur in different categories.
    for (const auto& entry : catalogue->allItems)
        if (entry->categoryId == categoryId && entry->itemName == name) return true;
    return false;
}

void CommunityDialog::OnColoringClick() {
    PlayClick();
    // An address names any picture id; only one the catalogue holds can be opened.
    if (fromProfile_ && !CurrentPictureInCatalogue()) {
        Engine::LogWarning("The publication's picture is not in the catalogue: " +
                           (currentItem ? currentItem->GetPictureId() : std::string()));
        if (communityNotification) communityNotification->ShowPictureNotAvailable();
        return;
    }
    // Has to run before CloseDialog, which removes the items and clears currentItem;
    // GoColoringCurrentItem would then find nothing to open.
    if (_onColoringClick) _onColoringClick();
    CloseDialog();
}

void CommunityDialog::GoColoringCurrentItem() {
    UploadedItem* item = currentItem.get();
    if (!item) return;
    const int collectionId = item->GetCategoryId();
    const std::string pictureName = item->GetPictureName();
    const std::string key = Utils::Pathes::GetPictureContentKey(collectionId, pictureName);
    // Holds copies of the id and the name, not the item, since the dialog closes right after this
    // and the download may end much later.
    auto open = [collectionId, pictureName] {
        Utils::CommonUtils::LoadColoring(collectionId, pictureName, ProfilePlace);
    };
    // Handed to the download dialog before the download is asked for, so the picture opens the
    // same way whether its content had to be fetched or was there already.
    if (CommonUiManager* ui = Menu::MenuApp::UiManager())
        if (DownloadingBundleDialog* dialog = ui->downloadDialog.get()) dialog->onSuccessDownloaded = open;
    Utils::ContentUtils::DownloadAssetOrDoActionIfAlreadyLoaded(key, open);
}

void CommunityDialog::OnScrollValueChanged() {
    Engine::UI::RectTransform* content = itemsParent.get();
    // The row also moves while the dialog is being set up or closed, and such moves must not count
    // as a pull.
    if (!content || !isActive) return;
    if (Steps::PullToRefresh(Steps::Pull(content->anchoredPosition().x), valueToRefreshCommunityItems,
                             needRefreshCommunity, refreshIcon.get()))
        RefreshItems();
}

// Builds the row again as Open does, but leaves the pull threshold, the ad icon and the row's
// position alone, as the publication is the same and the user is still scrolling.
void CommunityDialog::RefreshItems() {
    RemoveItems();
    CreatePrimaryItem(primaryItemModel.picUrl, primaryItemModel.likes, primaryItemModel.dislikes);
    UpdateMainImage();
    UpdateRating();
    UpdateRateButtons();
    LoadCommunityImages();
}

void CommunityDialog::RemoveItems() {
    // Files still waiting belong to the row being cleared; left here, Update would add them to the
    // new one.
    pendingFiles_.clear();
    pendingAt_ = 0;
    currentItem = {};
    mainFromItem_ = false;
    // Goes from the last child to the first, so the indexes still to come stay valid even if a
    // child leaves the row at once.
    if (Engine::UI::RectTransform* parent = itemsParent.get())
        for (int i = parent->childCount() - 1; i >= 0; --i) Engine::Destroy(parent->GetChild(i)->gameObject());
}

void CommunityDialog::CloseDialog() {
    // A second close finds the dialog inactive and does nothing.
    if (!gameObject()->activeSelf()) return;
    // Raising both numbers makes answers still on their way count as outdated, so they cannot fill
    // a closed dialog.
    ++generation_;
    ++imageRequest_;
    if (mainRequest_ && !mainRequest_.isDone()) mainRequest_.Abort();
    if (communityNotification) communityNotification->StopShow();
    RemoveItems();
    // The image lets go of its texture before that texture is destroyed. This also covers one
    // borrowed from an item that has just been removed.
    if (Engine::UI::RawImage* raw = mainImage.get()) raw->SetTexture(nullptr);
    if (_mainTexture) _mainTexture->Destroy();
    _mainTexture.reset();
    // The button and both counts go back to their neutral look, so the next opening does not begin
    // with this publication's numbers.
    SetLikeOpacity(kDimmed);
    if (Engine::UI::Text* t = likesText.get()) t->SetText(kUnknown);
    if (Engine::UI::Text* t = dislikesText.get()) t->SetText(kUnknown);
    // Comes last, so the cleaning up above is done while the dialog is still active.
    DialogManager::CloseDialog();
}

}  // namespace Tintora::Dialogs
