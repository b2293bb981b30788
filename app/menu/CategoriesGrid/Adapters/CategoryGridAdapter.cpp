/*
 * Holds one page's cell models in `data` and has the grid base rebuild after each change, since
 * cells are bound back to their models by index into that vector. A click runs from a cell's
 * button to OnItemClickHandler, which has the positions saved, notes the picture in
 * MenuSessionData and picks a route by the model. The free and ad routes both end in LoadColoring.
 * The community route wraps one of those two as an action and leaves it to the dialog.
 */
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"

#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/menu/dialogs/MenuDialogsManager.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "app/road/RewardedUnlock.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Menu {

void CategoryGridAdapter::VisitReferences(Engine::ReferenceVisitor& visit) {
    GridAdapter::VisitReferences(visit);
    visit(noPicturesIcon);
    visit(noPicturesMyArt);
}

void CategoryGridAdapter::SetItemsAndUpdate(const std::vector<ImageCellModel>& items) {
    // The vector is replaced before the reset, because binding a cell reads `data` by index and
    // checks that index against its size.
    data = items;
    ResetItems(static_cast<int>(data.size()));
}

void CategoryGridAdapter::AddItemsAndUpdate(const std::vector<ImageCellModel>& items) {
    // New cells go in front in their given order: {A, B} added to {C, D} gives {A, B, C, D}, so
    // the index of each old cell grows by two. `items` must not be `data` itself, as a vector
    // cannot insert a range of its own elements.
    data.insert(data.begin(), items.begin(), items.end());
    ResetItems(static_cast<int>(data.size()));
}

void CategoryGridAdapter::ClearItemsAndUpdate() {
    data.clear();
    ResetItems(0);
}

void CategoryGridAdapter::NotifyAdapter() { ResetItems(static_cast<int>(data.size()), false, true); }

void CategoryGridAdapter::SetActiveNoPicturesIcon(bool state) {
    if (Engine::GameObject* icon = noPicturesIcon.get())
        if (icon->activeSelf() != state) icon->SetActive(state);
}

void CategoryGridAdapter::SetActiveNoPicturesIconMyArt(bool state) {
    if (Engine::GameObject* icon = noPicturesMyArt.get())
        if (icon->activeSelf() != state) icon->SetActive(state);
}

void CategoryGridAdapter::OnCellViewsHolderCreated(ImageCellVH& cell, CellGroup& group) {
    (void)group;
    if (!cell.button) return;
    ImageCellVH* raw = &cell;
    cell.button->onClick.Subscribe([self = Engine::Ref<CategoryGridAdapter>(this), raw] {
        // The holder lives as long as its button; its index says which cell it shows now.
        if (!self || raw->itemIndex < 0 || raw->itemIndex >= static_cast<int>(self->data.size())) return;
        // A copy keeps the model valid for the whole click, even if something on the way replaces
        // `data` and would leave a reference into it dangling.
        ImageCellModel model = self->data[static_cast<size_t>(raw->itemIndex)];
        self->OnItemClickHandler(model);
    });
}

void CategoryGridAdapter::UpdateCellViewsHolder(ImageCellVH& cell) {
    if (cell.itemIndex < 0 || cell.itemIndex >= static_cast<int>(data.size())) return;
    cell.UpdateView(data[static_cast<size_t>(cell.itemIndex)]);
}

void CategoryGridAdapter::OnBeforeRecycleOrDisableCellViewsHolder(ImageCellVH& cell, int newCellIndex) {
    (void)newCellIndex;
    // Previews are not kept for cells out of view: a long page would hold all of them.
    cell.ReleasePreview();
}

void CategoryGridAdapter::OnItemClickHandler(const ImageCellModel& model) {
    MenuApp::PlayClick();
    Engine::Log("OnPreviewClick: " + model.categoryName + " - " + model.picName);
    if (onSavePositions) onSavePositions();
    MenuSessionData::previousItem = model.xmlItem;
    MenuSessionData::previousCollection = model.tabId;
    const std::string key = Utils::Pathes::GetPictureContentKey(model.categoryId, model.picName);
    // The community check comes before the type check, so an ad-locked publication goes to its
    // dialog first and not straight to the ad; OnCommunityItemClick looks at the type again.
    if (model.isCommunity) {
        OnCommunityItemClick(model, key);
    } else if (model.picType == Struct::ItemType::Ads) {
        OnAdsItemClick(model, key);
    } else {
        OnFreeItemClick(model, key);
    }
}

void CategoryGridAdapter::OnFreeItemClick(const ImageCellModel& model, const std::string& key) {
    if (auto catalogue = MenuApp::Catalogue()) catalogue->SetUnlockedItem(model.categoryId, model.picName);
    // Holds copies of the three values instead of a reference to the model, because it may run
    // after a download, when the caller's model is gone.
    auto open = [cid = model.categoryId, name = model.picName, place = model.tabName] {
        Utils::CommonUtils::LoadColoring(cid, name, place);
    };
    // The dialog gets the action before the download is asked for, so it is in place by the time a
    // download can succeed.
    if (Dialogs::CommonUiManager* ui = MenuApp::UiManager())
        if (Dialogs::DownloadingBundleDialog* dialog = ui->downloadDialog.get()) dialog->onSuccessDownloaded = open;
    Utils::ContentUtils::DownloadAssetOrDoActionIfAlreadyLoaded(key, open);
}

void CategoryGridAdapter::OnAdsItemClick(const ImageCellModel& model, const std::string& key) {
    Utils::RewardedUnlock road;
    // The accessors themselves are handed over, not their results, so the UI manager and the ads
    // can be looked up at the moment of use.
    road.shell = MenuApp::UiManager;
    road.ads = MenuApp::Ads;
    // Marking the picture as unlocked waits in this callback together with the opening, whereas
    // the free route marks it at once.
    road.unlock = [cid = model.categoryId, name = model.picName, place = model.tabName] {
        if (auto catalogue = MenuApp::Catalogue()) catalogue->SetUnlockedItem(cid, name);
        Utils::CommonUtils::LoadColoring(cid, name, place);
    };
    road.place = Utils::CommonStrings::PreviewInMenu;
    road.coverWithAd = false;
    road.Open(key);
}

void CategoryGridAdapter::OnCommunityItemClick(const ImageCellModel& model, const std::string& key) {
    MenuDialogsManager* dialogs = MenuDialogsManager::Instance.get();
    if (!dialogs) {
        Engine::LogWarning("MenuDialogsManager instance is NULL");
        return;
    }
    // The route is chosen now but run later by the dialog, so both lambdas own copies of the model
    // and the key.
    std::function<void()> colour;
    if (model.picType == Struct::ItemType::Ads)
        colour = [model, key] { OnAdsItemClick(model, key); };
    else
        colour = [model, key] { OnFreeItemClick(model, key); };
    if (Dialogs::CommunityDialog* dialog = dialogs->communityDialog.get())
        dialog->OpenDialog(model, std::move(colour));
    else
        Engine::LogWarning("The menu has no community dialog");
}

}  // namespace Tintora::Menu
