/*
 * Fills one suggestion tile and opens its picture on a click. SetItem comes first: it resolves the
 * catalogue item, shows progress, starts the preview and stores the callback that opens the
 * colouring. A click then goes either straight to the download or through a rewarded ad, and both
 * ways end in Start, which records the unlock and runs that callback. Work that finishes later
 * holds a Ref to the tile, so a tile destroyed in the meantime is simply skipped.
 */
#include "app/coloring/Finish/FinishScreenItemManager.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Struct/Items.hpp"
#include "app/core/Struct/SavedData.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "app/road/RewardedUnlock.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {

void PlayClick() {
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

Dialogs::CommonUiManager* Shell() { return Utils::ContentUtils::uiManager(); }

}  // namespace

std::string FinishScreenItemManager::ProgressText(int progress) { return std::to_string(progress) + " %"; }

// Item and CollectionId are set before anything else here, because LoadPreview and
// IsUnlockedOrColored read them.
void FinishScreenItemManager::SetItem(int collectionId, const std::string& itemName,
                                      std::function<void()> startNewPic) {
    std::shared_ptr<Struct::Items> catalogue = Utils::CommonUtils::catalogue();
    Item = catalogue ? catalogue->FindItem(collectionId, itemName) : nullptr;
    if (!Item) {
        // A picture the catalogue does not know still gets an item carrying its name, so Item is
        // never null after SetItem and the preview path can be built.
        Item = std::make_shared<Struct::Item>();
        Item->itemName = itemName;
    }
    CollectionId = collectionId;

    if (catalogue && catalogue->GetSavedData()) {
        const auto& colored = catalogue->GetSavedData()->coloredItems;
        auto it = std::find_if(colored.begin(), colored.end(), [&](const Struct::ColoredItem& c) {
            return c.collectionId == collectionId && c.itemName == itemName;
        });
        // Only a started, unfinished picture shows the bar: 45 gives "45 %" and a fill of 0.45,
        // while 0 and 100 leave the bar as the template has it.
        if (it != colored.end() && it->byNumbersProgress >= 1 && it->byNumbersProgress <= 99) {
            if (GameObject* bar = progressBar.get()) bar->SetActive(true);
            if (UI::Text* t = progressBackText.get()) t->SetText(ProgressText(it->byNumbersProgress));
            if (UI::Text* t = progressText.get()) t->SetText(ProgressText(it->byNumbersProgress));
            // The fill runs from 0 to 1, the saved progress from 1 to 99, hence the factor.
            if (UI::Image* f = progressFront.get()) f->SetFillAmount(static_cast<float>(it->byNumbersProgress) * 0.01f);
        }
    }

    LoadPreview();

    if (GameObject* badge = adIcon.get()) {
        const bool show = Item->type == Struct::ItemType::Ads && !IsUnlockedOrColored();
        badge->SetActive(show);
        isFree = !show;
    }
    _onStartNewPic = std::move(startNewPic);
}

// A picture counts as open when it was unlocked or has a colouring entry, at whatever progress.
// Without saved data or an item the answer is false, so an ad picture is then treated as locked.
bool FinishScreenItemManager::IsUnlockedOrColored() const {
    std::shared_ptr<Struct::Items> catalogue = Utils::CommonUtils::catalogue();
    if (!catalogue || !catalogue->GetSavedData() || !Item) return false;
    const Struct::SavedData& data = *catalogue->GetSavedData();
    auto same = [this](const Struct::ItemToSave& i) {
        return i.collectionId == CollectionId && i.itemName == Item->itemName;
    };
    return std::any_of(data.unlockedItems.begin(), data.unlockedItems.end(), same) ||
           std::any_of(data.coloredItems.begin(), data.coloredItems.end(), same);
}

// Prefers the preview file on the device and falls back to the content service when the file is
// missing or cannot be loaded. The second way answers later, so the tile may show no preview for a
// while.
void FinishScreenItemManager::LoadPreview() {
    const std::string local = Utils::Pathes::GetPathToPreviewByNumbers(CollectionId, Item->itemName);
    // With an error code the check reports a file system error as false instead of throwing, and
    // the content service takes over.
    std::error_code ec;
    if (std::filesystem::is_regular_file(local, ec)) {
        if (auto texture = Texture2D::LoadFromFile(local)) {
            ShowPreview(texture);
            return;
        }
    }
    ContentService* content = Utils::ContentUtils::contentService();
    if (!content) return;
    const std::string key = Utils::Pathes::GetPreviewContentPath(CollectionId, Item->itemName);
    Ref<FinishScreenItemManager> self(this);
    content->Load(key, ContentKind::Texture).Then([self, key](const TaskResult<ContentHandle>& r) {
        FinishScreenItemManager* tile = self.get();
        if (!r.ok()) {
            LogWarning("[Finish] no preview for " + key + ": " + r.error());
            return;
        }
        ContentHandle handle = r.value();
        ContentService* service = Utils::ContentUtils::contentService();
        if (!tile) {
            // The load succeeded but nobody is left to own the handle: the tile's OnDestroy has
            // already run, so it is given back here.
            if (service) service->Release(handle);
            return;
        }
        // One tile owns one handle at most. The old one is given back before it is overwritten, as
        // OnDestroy releases only the last.
        if (service && tile->_previewHandle) service->Release(tile->_previewHandle);
        tile->_previewHandle = handle;
        tile->ShowPreview(handle.texture());
    });
}

void FinishScreenItemManager::ShowPreview(std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    _texture = std::move(texture);
    if (UI::RawImage* p = preview.get()) {
        p->SetTexture(_texture);
        p->SetColor(Color::white());
    }
}

void FinishScreenItemManager::OnItemClick() {
    PlayClick();
    if (!Item) return;
    const std::string key = Utils::Pathes::GetPictureContentKey(CollectionId, Item->itemName);
    // The lock is checked again at click time instead of relying on the badge, so a picture
    // unlocked since SetItem opens without an ad.
    if (Item->type == Struct::ItemType::Ads && !IsUnlockedOrColored())
        OpenWithRewarded(key);
    else
        OpenFree(key);
}

// The unlock is recorded before the callback, which leads away from this screen. Item is not null
// here, since OnItemClick returns early without one.
void FinishScreenItemManager::Start(bool unlock) {
    if (unlock)
        if (auto catalogue = Utils::CommonUtils::catalogue()) catalogue->SetUnlockedItem(CollectionId, Item->itemName);
    // The road into the colouring screen covers the screen and shows an interstitial when one
    // is due, so the tile does not cover it a second time.
    if (_onStartNewPic) _onStartNewPic();
}

void FinishScreenItemManager::OpenFree(const std::string& key) {
    Ref<FinishScreenItemManager> self(this);
    auto open = [self] {
        if (FinishScreenItemManager* t = self.get()) t->Start(true);
    };
    // The dialog gets the action before the call below, which may need it once a download ends;
    // the same action is passed directly for a picture that is already loaded.
    if (Dialogs::CommonUiManager* ui = Shell())
        if (Dialogs::DownloadingBundleDialog* dialog = ui->downloadDialog.get()) dialog->onSuccessDownloaded = open;
    Utils::ContentUtils::DownloadAssetOrDoActionIfAlreadyLoaded(key, open);
}

// Hands the whole way through the ad to RewardedUnlock. The tile supplies only what happens on
// unlock, the same Start that the free way uses.
void FinishScreenItemManager::OpenWithRewarded(const std::string& key) {
    Ref<FinishScreenItemManager> self(this);
    Utils::RewardedUnlock road;
    road.shell = Shell;
    road.ads = Utils::CommonUtils::adsManager;
    road.unlock = [self] {
        if (FinishScreenItemManager* t = self.get()) t->Start(true);
    };
    road.place = Utils::CommonStrings::PreviewInFinish;
    road.coverWithAd = true;
    road.Open(key);
}

void FinishScreenItemManager::OnEnable() {
    if (UI::Button* b = itemButton.get()) clickSub_ = b->onClick.Subscribe([this] { OnItemClick(); }, this);
}

// Pairs with OnEnable, so a tile switched off and on again keeps a single click subscription and
// one tap opens the picture once.
void FinishScreenItemManager::OnDisable() {
    if (UI::Button* b = itemButton.get()) b->onClick.Unsubscribe(clickSub_);
    clickSub_ = 0;
}

void FinishScreenItemManager::OnDestroy() {
    if (_previewHandle)
        if (ContentService* service = Utils::ContentUtils::contentService()) service->Release(_previewHandle);
}

void FinishScreenItemManager::VisitReferences(ReferenceVisitor& visit) {
    visit(itemButton);
    visit(preview);
    visit(progressBar);
    visit(progressFront);
    visit(progressBackText);
    visit(progressText);
    visit(adIcon);
}

}  // namespace Tintora::Coloring
