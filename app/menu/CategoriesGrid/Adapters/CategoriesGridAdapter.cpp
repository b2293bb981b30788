/*
 * Drives the menu's list of category pages, each holding a nested grid of picture cells.
 * Categories queue in listOfCategories until UpdateData moves them into Data, and a page gets its
 * cells when it is first bound, from the catalogue, the saved records or a community download.
 * Holders are reused between pages, so the coroutines and download callbacks that fill a page look
 * its holder up again after waiting. Scroll positions stay in the models while the list lives and
 * go to MenuSessionData when holders are destroyed. A page's index in Data, its tabId and its
 * place among the catalogue's tags have to agree.
 */
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Menu {

using Struct::Vindel::Categories;
using Struct::Vindel::Category;

namespace {

// Compared with the model's raw title, not the translated one on screen, so a change of language
// does not affect which page is which.
bool IsMyTitle(const std::string& title) { return title == "my"; }
bool IsCommunityTitle(const std::string& title) { return title == "community"; }
// Downloads go by these flags while filling a page goes by its title, so a special category needs
// both to agree.
bool IsOrdinary(const Category& c) { return !c.isMyGallery && !c.isCommunity; }

}  // namespace

// --- cells -------------------------------------------------------------------------------------

std::vector<ImageCellModel> CategoriesGridAdapter::MakeMyGalleryCells(const CategoryModel& model,
                                                                      const Categories& catalogue) {
    std::vector<ImageCellModel> cells;
    const auto& saved = catalogue.GetSavedData();
    // An empty result is normal here: the page then shows its own icon for having no art.
    if (!saved) return cells;
    const auto& records = saved->coloredItems;
    int picId = 0;
    // Walks the records from last to first, so the newest entry in the list leads the page:
    // records A, B, C become cells C, B, A with picId 0, 1, 2.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        ImageCellModel cell;
        cell.picId = picId++;
        cell.picName = it->itemName;
        cell.categoryId = it->collectionId;
        cell.categoryName = model.title;
        cell.picUrl = Utils::Pathes::GetPreviewContentPath(it->collectionId, it->itemName);
        cell.isOnline = false;
        cell.galleryPic = true;
        // A picture with a saved record counts as free here, whatever type the catalogue gives it.
        cell.picType = Struct::ItemType::Free;
        cell.progress = it->byNumbersProgress;
        cell.hasFreeMode = it->hasFreeMode;
        cell.tabName = model.title;
        cell.tabId = model.categoryData ? model.categoryData->tabId : model.categoryId;
        cell.isNew = false;
        // Both the collection and the name have to match, and the first match is taken. A record
        // whose picture has left the catalogue still gets its cell, just without xmlItem and the
        // special and featured marks.
        for (const auto& item : catalogue.allItems) {
            if (item->categoryId == it->collectionId && item->itemName == it->itemName) {
                cell.xmlItem = item;
                cell.isSpecial = item->special;
                cell.isFeatured = item->rasterBack;
                break;
            }
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<ImageCellModel> CategoriesGridAdapter::MakeCategoryCells(const CategoryModel& model,
                                                                     const Categories& catalogue) {
    std::vector<ImageCellModel> cells;
    if (!model.categoryData) return cells;
    const auto& saved = catalogue.GetSavedData();
    int picId = 0;
    for (const auto& item : model.categoryData->items) {
        // Skipped before a picId is taken, so the ids have no gaps: enabled, disabled, enabled
        // gives 0 and 1. A downloaded picture stays out of the page this way until
        // InsertDownloadedItems enables it.
        if (!item->enabled) continue;
        const Struct::ColoredItem* record = saved ? saved->GetColoredItem(item->categoryId, item->itemName) : nullptr;
        const bool unlocked = saved && saved->HasUnlockedItem(item->categoryId, item->itemName);
        const bool colored = record != nullptr;
        ImageCellModel cell;
        cell.picId = picId++;
        cell.picName = item->itemName;
        cell.categoryId = item->categoryId;
        cell.categoryName = model.title;
        cell.picUrl = Utils::Pathes::GetPreviewContentPath(item->categoryId, item->itemName);
        cell.progress = record ? record->byNumbersProgress : 0;
        cell.xmlItem = item;
        // Unlocking overrides the catalogue's type, so an unlocked picture is offered as free.
        cell.picType = unlocked ? Struct::ItemType::Free : item->type;
        cell.isOnline = item->isOnline;
        cell.hasFreeMode = record && record->hasFreeMode;
        // The new mark goes as soon as a saved record exists, even one whose progress is still 0.
        cell.isNew = item->isNew && !colored;
        cell.isUnlocked = unlocked;
        cell.isSpecial = item->special;
        cell.isFeatured = item->rasterBack;
        cell.tabId = model.categoryData->tabId;
        cell.tabName = model.title;
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<ImageCellModel> CategoriesGridAdapter::MakeDownloadedCells(const CategoryModel& model) {
    std::vector<ImageCellModel> cells;
    // The gallery and community pages take no downloaded pictures; their cells come from the saved
    // records and the community list.
    if (!model.categoryData || !IsOrdinary(*model.categoryData)) return cells;
    int picId = 0;
    for (const auto& item : model.categoryData->items) {
        // Takes downloaded pictures that are not enabled yet, which are ones MakeCategoryCells
        // leaves out. That split keeps a picture from appearing twice on one page.
        if (!item->wasDownloaded || item->enabled) continue;
        ImageCellModel cell;
        cell.picId = picId++;
        cell.picName = item->itemName;
        cell.categoryId = item->categoryId;
        cell.categoryName = model.title;
        cell.picUrl = Utils::Pathes::GetPreviewContentPath(item->categoryId, item->itemName);
        cell.isOnline = true;
        cell.picType = item->type;
        cell.isNew = item->isNew;
        cell.isSpecial = item->special;
        cell.isFeatured = item->rasterBack;
        cell.progress = 0;
        cell.xmlItem = item;
        cell.tabId = model.categoryData->tabId;
        cell.tabName = model.title;
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::string CategoriesGridAdapter::DisplayTitle(const Categories& catalogue, int pageIndex) {
    const auto& tags = catalogue.structureTags.tag;
    // An index outside the tags gives an empty title rather than a read past the end.
    if (pageIndex < 0 || pageIndex >= static_cast<int>(tags.size())) return {};
    const auto& tag = tags[static_cast<size_t>(pageIndex)];
    const std::string& code = Engine::Localization::CurrentLanguageCode();
    // Points into the tag itself, so no string is copied; null means the current language has no
    // field of its own here, which includes "en".
    const std::string* text = code == "ru" ? &tag.ru : code == "es" ? &tag.es : code == "pt" ? &tag.pt : nullptr;
    if (text && !text->empty()) return *text;
    // Languages the catalogue gives no titles in take the app's own word for a page it knows.
    const std::string term = "Category/" + tag.title;
    // A language that has a field but an empty one does not get here: for "es" with tag.es empty,
    // text is not null, so the result is tag.en, or tag.title if that is empty too.
    if (!text && code != "en" && Engine::Localization::HasTerm(term)) return Engine::Localization::GetTranslation(term);
    return tag.en.empty() ? tag.title : tag.en;
}

// --- the list ----------------------------------------------------------------------------------

void CategoriesGridAdapter::Start() {
    // UpdateData attaches as well, so it does not rely on this method having run.
    Data.Attach(this);
    ListAdapter::Start();
    // A language picked in the settings retitles the pages in view at once.
    Engine::Localization::languageChanged().Subscribe(
        [this] {
            // Without a catalogue the titles stay as they are. Pages out of view need nothing
            // here, because UpdateViewsHolder sets the title when they are bound.
            auto catalogue = MenuApp::Catalogue();
            if (!catalogue) return;
            for (int i = 0; i < VisibleItemsCount(); ++i)
                if (CategoryVH* vh = GetItemViewsHolder(i); vh && vh->title)
                    vh->title->SetText(DisplayTitle(*catalogue, vh->itemIndex));
        },
        this);
}

void CategoriesGridAdapter::OnDestroy() {
    // The handler captured a bare this and was registered with this as its owner, so it has to be
    // removed before the object goes away.
    Engine::Localization::languageChanged().UnsubscribeOwner(this);
    ListAdapter::OnDestroy();
}

// Only queues the page; it reaches the list with the next UpdateData.
void CategoriesGridAdapter::CreateNewCategory(int categoryId, const std::string& categoryName,
                                              std::shared_ptr<Category> categoryData) {
    CategoryModel model;
    model.categoryData = std::move(categoryData);
    model.categoryId = categoryId;
    model.title = categoryName;
    // The positions were stored by page index and are read by categoryId, so categories have to be
    // queued in id order for each to get its own back. With three stored positions, id 3 finds
    // none and keeps the model's default.
    const auto& saved = MenuSessionData::nestedScrollPosition;
    if (categoryId >= 0 && categoryId < static_cast<int>(saved.size()))
        model.normalizedScrollPos = saved[static_cast<size_t>(categoryId)];
    listOfCategories.push_back(std::move(model));
}

void CategoriesGridAdapter::UpdateData() {
    Data.Attach(this);
    // The queue is handed over whole and left empty, so a second call with no new categories in
    // between empties the list.
    std::vector<CategoryModel> models = std::move(listOfCategories);
    listOfCategories.clear();
    Data.ResetItems({});
    Data.InsertItems(0, std::move(models));
}

void CategoriesGridAdapter::StartWaitForLoadingDataAndUpdate() {
    Engine::StartCoroutine(this, WaitForLoadingDataAndUpdate());
}

Engine::Routine CategoriesGridAdapter::WaitForLoadingDataAndUpdate() {
    // Waiting for the end of the frame lets categories queued later in the same frame still be
    // included.
    co_await Engine::EndOfFrame();
    UpdateData();
    // Scrolling is left to a second coroutine with a wait of its own, so it runs after the pages
    // have been inserted.
    Engine::StartCoroutine(this, InitMainScrollPosition());
}

Engine::Routine CategoriesGridAdapter::InitMainScrollPosition() {
    co_await Engine::EndOfFrame();
    // The first launch opens on the first page marked main, using its tabId as the page index;
    // with no such page the list stays where it is. Later visits return to the stored position.
    if (MenuSessionData::firstLaunch) {
        MenuSessionData::firstLaunch = false;
        for (int i = 0; i < Data.Count(); ++i) {
            const CategoryModel& m = Data[i];
            if (m.categoryData && m.categoryData->main) {
                ScrollTo(m.categoryData->tabId, 0.5f, 0.5f);
                break;
            }
        }
    } else {
        SetNormalizedPosition(MenuSessionData::mainScrollPosition);
    }
}

std::unique_ptr<CategoryVH> CategoriesGridAdapter::CreateViewsHolder(int itemIndex) {
    auto vh = ListAdapter::CreateViewsHolder(itemIndex);
    // Handlers are attached here, once per holder, and not at binding, where each reuse would add
    // another. They test their reference to the adapter when called, so a late click does nothing
    // once it is gone.
    if (vh->RefreshButton)
        vh->RefreshButton->onClick.Subscribe([self = Engine::Ref<CategoriesGridAdapter>(this)] {
            if (self) self->OnRefreshButtonClick();
        });
    // The holder will show different pages over time, so the handler acts on the page current at
    // the click, not on one fixed here.
    if (vh->DownloadButton)
        vh->DownloadButton->onClick.Subscribe([self = Engine::Ref<CategoriesGridAdapter>(this)] {
            if (self) self->OnRefreshCommunityButtonClick();
        });
    if (CategoryGridAdapter* grid = vh->CategoryGridAdapter) {
        grid->SetMaxCellsPerRow(MenuApp::IsTablet() ? 3 : 2);
        grid->onSavePositions = [self = Engine::Ref<CategoriesGridAdapter>(this)] {
            if (self) self->SaveMainScrollPosition();
        };
    }
    return vh;
}

void CategoriesGridAdapter::UpdateViewsHolder(CategoryVH& vh) {
    if (vh.itemIndex < 0 || vh.itemIndex >= Data.Count()) return;
    CategoryModel& model = Data[vh.itemIndex];
    CategoryGridAdapter* grid = vh.CategoryGridAdapter;
    if (!grid) return;
    // A reused holder may still carry the subscription of a community page. Removing it first
    // keeps the handler off other pages and keeps it from being added twice.
    grid->absoluteScrollPositionChanged.UnsubscribeOwner(this);
    // Computed from the holder's own base padding instead of the present value, so the gallery's
    // extra space does not build up or remain when the holder moves to another page.
    grid->parameters.contentPadding.bottom =
        vh.gridBottomPadding + (IsMyTitle(model.title) ? kMyGalleryBottomPadding : 0.0f);

    if (vh.title) {
        auto catalogue = MenuApp::Catalogue();
        vh.title->SetText(catalogue ? DisplayTitle(*catalogue, vh.itemIndex) : model.title);
    }
    const bool community = IsCommunityTitle(model.title);
    // Ordinary and gallery pages reuse the cells kept in the model. The community page goes
    // through InitItemsForCollection at each binding, since its list may be stored, on its way or
    // failed.
    if (model.items.empty() || community) {
        // Until the page's cells exist it shows nothing of an earlier page.
        grid->ClearItemsAndUpdate();
        // The root goes along with the index so that the coroutine can tell whether this holder
        // still shows this page.
        Engine::StartCoroutine(this, InitItemsForCollection(vh.root, vh.itemIndex));
        if (community)
            grid->absoluteScrollPositionChanged.Subscribe(
                [self = Engine::Ref<CategoriesGridAdapter>(this)](double v) {
                    if (self) self->OnCommunityScrollPositionChanged(v);
                },
                this);
    } else {
        // The cells are ready, so they are shown at once, and the icon and button an earlier page
        // may have left on are switched off.
        grid->SetItemsAndUpdate(model.items);
        grid->SetActiveNoPicturesIcon(false);
        vh.SetActiveDownloadButton(false);
    }
    Engine::StartCoroutine(this, ShowMyArtIconAtEndOfFrame(vh.root, vh.itemIndex));
    ShowRefreshButton(vh, model.needShowRefreshButton);
    // Comes after the cells are set, since the position refers to their content. For a page still
    // to be filled, InitItemsForCollection sets it again later.
    grid->SetNormalizedPosition(model.normalizedScrollPos);
}

// Returns the holder of a page only if it is the one the caller started with, and null if the page
// is out of view or the root is gone.
CategoryVH* CategoriesGridAdapter::HolderShowing(const Engine::Ref<Engine::UI::RectTransform>& root,
                                                 int pageIndex) const {
    CategoryVH* vh = GetItemViewsHolderIfVisible(pageIndex);
    // The index alone would not do: the page may have left and come back in another holder, whose
    // binding started coroutines of its own.
    if (!vh || !root.get() || vh->root.get() != root.get()) return nullptr;
    return vh;
}

Engine::Routine CategoriesGridAdapter::ShowMyArtIconAtEndOfFrame(Engine::Ref<Engine::UI::RectTransform> root,
                                                                 int pageIndex) {
    co_await Engine::EndOfFrame();
    CategoryVH* vh = HolderShowing(root, pageIndex);
    if (!vh || !vh->CategoryGridAdapter || pageIndex >= Data.Count()) co_return;
    const CategoryModel& model = Data[pageIndex];
    // Decided after the wait, so cells put into the model in the meantime keep the icon hidden.
    vh->CategoryGridAdapter->SetActiveNoPicturesIconMyArt(IsMyTitle(model.title) && model.items.empty());
}

Engine::Routine CategoriesGridAdapter::InitItemsForCollection(Engine::Ref<Engine::UI::RectTransform> root,
                                                              int pageIndex) {
    // Cells are held back until this session flag is set. The wait can last many frames, so the
    // holder, the model and the catalogue are all looked up afterwards and not passed in.
    co_await Engine::WaitUntil([] { return MenuSessionData::wasFirstDataRecycled; });
    CategoryVH* vh = HolderShowing(root, pageIndex);
    if (!vh || pageIndex >= Data.Count()) co_return;
    CategoryModel& model = Data[pageIndex];
    // A page whose tabId differs from its index is left without cells, so the catalogue's tabIds
    // have to follow the page order.
    if (model.categoryData && vh->itemIndex != model.categoryData->tabId) co_return;
    CategoryGridAdapter* grid = vh->CategoryGridAdapter;
    auto catalogue = MenuApp::Catalogue();
    if (!grid || !catalogue) co_return;

    if (IsMyTitle(model.title)) {
        vh->SetActiveDownloadButton(false);
        grid->SetActiveNoPicturesIcon(false);
        model.items = MakeMyGalleryCells(model, *catalogue);
    } else if (IsCommunityTitle(model.title)) {
        InitCommunityCollection(*vh, model);
        // The list may arrive much later, so InitCommunityCollection does its own showing and the
        // common steps below are skipped.
        co_return;
    } else {
        vh->SetActiveDownloadButton(false);
        grid->SetActiveNoPicturesIcon(false);
        model.items = MakeCategoryCells(model, *catalogue);
    }
    grid->SetItemsAndUpdate(model.items);
    // Repeated here because the position set at binding was applied to an empty grid.
    grid->SetNormalizedPosition(model.normalizedScrollPos);
    grid->SetActiveNoPicturesIconMyArt(IsMyTitle(model.title) && model.items.empty());
    // The gallery keeps its restored position; other pages may move on to the picture opened last.
    if (!IsMyTitle(model.title)) Engine::StartCoroutine(this, SetNormalizedPos(root, pageIndex));
}

Engine::Routine CategoriesGridAdapter::SetNormalizedPos(Engine::Ref<Engine::UI::RectTransform> root, int pageIndex) {
    co_await Engine::EndOfFrame();
    CategoryVH* vh = HolderShowing(root, pageIndex);
    if (!vh || !vh->CategoryGridAdapter || pageIndex >= Data.Count()) co_return;
    const CategoryModel& model = Data[pageIndex];
    const auto& previous = MenuSessionData::previousItem;
    // Only the page the last picture was opened from is moved; the others keep the position just
    // restored.
    if (!model.categoryData || model.categoryData->tabId != MenuSessionData::previousCollection || !previous) co_return;
    for (const ImageCellModel& cell : model.items) {
        // Names are compared together with the category. If the picture has no cell any more, the
        // loop ends without scrolling.
        if (cell.categoryId == previous->categoryId && cell.picName == previous->itemName) {
            vh->CategoryGridAdapter->ScrollTo(cell.picId, 0.5f, 0.5f);
            break;
        }
    }
}

// Takes the first state that applies: a stored list is shown, an earlier failure offers the
// download button, a missing loader counts as a failure, a request under way is waited for, and
// otherwise a new request starts.
void CategoriesGridAdapter::InitCommunityCollection(CategoryVH& holder, CategoryModel& model) {
    model.items.clear();
    CategoryGridAdapter* grid = holder.CategoryGridAdapter;
    if (!grid) return;
    grid->ClearItemsAndUpdate();
    grid->SetActiveNoPicturesIcon(false);
    Category* category = model.categoryData.get();
    if (!category) return;
    if (category->communityData) {
        ShowCommunityCells(holder, model);
        return;
    }
    // A failed download is not repeated just because the page is bound again;
    // OnRefreshCommunityButtonClick clears the flag.
    if (category->needTryDownloadCommunityDataAgain) {
        grid->SetActiveNoPicturesIcon(true);
        holder.SetActiveDownloadButton(true);
        return;
    }
    Remote::CommunityImagesLoader* loader = MenuApp::CommunityLoader();
    if (!loader) {
        category->needTryDownloadCommunityDataAgain = true;
        grid->SetActiveNoPicturesIcon(true);
        holder.SetActiveDownloadButton(true);
        return;
    }
    // A page that comes back into view while its list is on the way waits for that answer.
    if (communityDownloading_.lock() == model.categoryData) return;
    // Held weakly, so the marker does not keep a dropped category alive. Once that category is
    // gone the marker locks to null and cannot hold back a request for its successor.
    communityDownloading_ = model.categoryData;
    const int pageIndex = holder.itemIndex;
    // The answer may outlive the catalogue that asked for it; with a weak reference it is then
    // dropped instead of filling a discarded category.
    std::weak_ptr<Category> weakCategory = model.categoryData;
    auto self = Engine::Ref<CategoriesGridAdapter>(this);
    // Uses self without a test, so both callbacks check self before calling it.
    auto onScreen = [self]() {
        const std::string title = self->GetCurrentCategoryXmlTitle();
        return IsMyTitle(title) || IsCommunityTitle(title);
    };
    // The holder that shows the page when the answer comes, whichever it is by then.
    auto showing = [self, pageIndex](const std::shared_ptr<Category>& cat) -> CategoryVH* {
        CategoryVH* vh = self->GetItemViewsHolderIfVisible(pageIndex);
        // The list may have been rebuilt during the download, so the same index can hold another
        // category; comparing the pointers catches that.
        if (!vh || pageIndex >= self->Data.Count() || self->Data[pageIndex].categoryData != cat) return nullptr;
        return vh;
    };
    loader->DownloadRandomCommunityImages(
        [self, pageIndex, weakCategory, onScreen, showing](Remote::UploadedData data) {
            auto cat = weakCategory.lock();
            if (!self || !cat) return;
            // Cleared only while it still names this category, so a late answer does not wipe the
            // marker of a newer request.
            if (self->communityDownloading_.lock() == cat) self->communityDownloading_.reset();
            data.SortFilesBy3();
            // Stored before the checks on what is in view: an answer that arrives while the page
            // is away is kept and shown at the next binding without a new request.
            cat->communityData = std::make_shared<Remote::UploadedData>(std::move(data));
            if (!onScreen()) return;
            CategoryVH* vh = showing(cat);
            if (!vh) return;
            self->ShowCommunityCells(*vh, self->Data[pageIndex]);
            vh->ShowRefreshCommunityIcon(0.0f);
        },
        [self, weakCategory, onScreen, showing](const std::string&) {
            auto cat = weakCategory.lock();
            if (!self || !cat) return;
            if (self->communityDownloading_.lock() == cat) self->communityDownloading_.reset();
            // Remembered before the view checks too, so a failure that happens out of view still
            // brings up the button when the page returns.
            cat->needTryDownloadCommunityDataAgain = true;
            if (!onScreen()) return;
            CategoryVH* vh = showing(cat);
            if (!vh) return;
            if (vh->CategoryGridAdapter) vh->CategoryGridAdapter->SetActiveNoPicturesIcon(true);
            vh->ShowRefreshCommunityIcon(0.0f);
            vh->SetActiveDownloadButton(true);
        });
}

void CategoriesGridAdapter::ShowCommunityCells(CategoryVH& holder, CategoryModel& model) {
    CategoryGridAdapter* grid = holder.CategoryGridAdapter;
    auto catalogue = MenuApp::Catalogue();
    if (!grid || !catalogue || !model.categoryData || !model.categoryData->communityData) return;
    // The cells are made anew from the stored list, so pictures unlocked since the last time show
    // as free.
    model.items = CreateCommunityItemsFromUploadedData(model, *model.categoryData->communityData, *catalogue);
    grid->SetItemsAndUpdate(model.items);
    // An answer with nothing to show still says so.
    grid->SetActiveNoPicturesIcon(model.items.empty());
}

std::vector<ImageCellModel> CategoriesGridAdapter::CreateCommunityItemsFromUploadedData(
    const CategoryModel& model, const Remote::UploadedData& data, const Categories& catalogue) {
    std::vector<ImageCellModel> cells;
    cells.reserve(data.files.size());
    const auto& saved = catalogue.GetSavedData();
    // Built once per call so that each file costs a single lookup rather than a walk through the
    // catalogue. If two items share an id, emplace keeps the first.
    std::unordered_map<std::string, std::shared_ptr<Struct::Vindel::Data::XmlItem>> byId;
    byId.reserve(catalogue.allItems.size());
    for (const auto& item : catalogue.allItems)
        byId.emplace(Utils::Pathes::GetPictureId(item->categoryId, item->itemName), item);
    int picId = 0;
    for (const Remote::UploadedFile& file : data.files) {
        const std::string pictureId = file.GetPictureId();
        if (pictureId.empty()) {
            Engine::LogWarning("Failed to get picture Id.");
            continue;
        }
        auto found = byId.find(pictureId);
        // A file whose picture the catalogue does not have is passed over without taking a picId:
        // known, unknown, known gives 0 and 1.
        if (found == byId.end()) continue;
        const auto& item = found->second;
        const bool unlocked = saved && saved->HasUnlockedItem(item->categoryId, item->itemName);
        ImageCellModel cell;
        cell.picId = picId++;
        cell.picName = item->itemName;
        cell.categoryId = item->categoryId;
        cell.categoryName = model.title;
        // The preview is the uploaded file itself, not the catalogue's own preview used on the
        // other pages.
        cell.picUrl = file.url;
        cell.likes = file.GetLikes();
        cell.dislikes = file.GetDislikes();
        cell.xmlItem = item;
        cell.progress = 0;
        cell.isOnline = true;
        cell.galleryPic = false;
        cell.picType = unlocked ? Struct::ItemType::Free : item->type;
        cell.tabId = model.categoryData ? model.categoryData->tabId : model.categoryId;
        cell.tabName = model.title;
        cell.isNew = false;
        cell.isUnlocked = unlocked;
        // The special and featured marks stay off here even when the catalogue item has them.
        cell.isSpecial = false;
        cell.isFeatured = false;
        cell.isCommunity = true;
        cells.push_back(std::move(cell));
    }
    return cells;
}

void CategoriesGridAdapter::OnCommunityScrollPositionChanged(double value) {
    // Only a pull at or beyond the 1.0 end of the range matters; ordinary scrolling leaves here.
    if (value < 1.0) return;
    CategoryVH* vh = GetCurrentCategoryVH();
    if (!vh || !vh->CategoryGridAdapter) return;
    // Turns the part beyond 1.0 into a distance: value 1.125 with a content size of 800 gives a
    // pull of 100. Against a needed 200 the icon is then shown at 0.5.
    const int pull = static_cast<int>((value - 1.0) * vh->CategoryGridAdapter->GetContentSize());
    const float need = valueNeededToRefreshCommunityCategory;
    if (static_cast<float>(pull) < need && !needRefreshCommunity) {
        vh->ShowRefreshCommunityIcon(std::clamp(static_cast<float>(pull) / need, 0.0f, 1.0f));
    } else if (static_cast<float>(pull) > need) {
        // Passing the limit only arms the refresh. While it is armed, the icon no longer follows
        // the pull back.
        needRefreshCommunity = true;
    } else if (pull == 0 && needRefreshCommunity) {
        // The refresh starts when the pull has returned to 0, fractions cut off. Disarming first
        // means a scroll event raised during the refresh cannot start it again.
        needRefreshCommunity = false;
        OnRefreshCommunityButtonClick();
    }
}

void CategoriesGridAdapter::OnRefreshCommunityButtonClick() {
    CategoryVH* vh = GetCurrentCategoryVH();
    if (!vh) return;
    vh->SetActiveDownloadButton(false);
    if (vh->CategoryGridAdapter) vh->CategoryGridAdapter->SetActiveNoPicturesIcon(false);
    CategoryModel* model = GetCurrentCategoryModel();
    // On any other page the click ends with the button and the icon hidden.
    if (model && IsCommunityTitle(model->title)) {
        if (model->categoryData) {
            // Dropping both the stored list and the failure flag is what lets
            // InitCommunityCollection get past its early returns and ask the loader again; a
            // request already under way is still waited for.
            model->categoryData->communityData.reset();
            model->categoryData->needTryDownloadCommunityDataAgain = false;
        }
        InitCommunityCollection(*vh, *model);
    }
}

// --- newly downloaded pictures -----------------------------------------------------------------

void CategoriesGridAdapter::SetNeedShowRefreshButtonToCategoryModel(int categoryId) {
    if (categoryId < 0 || categoryId >= Data.Count()) return;
    // The flag is set even when the page is out of view; UpdateViewsHolder reads it at the next
    // binding.
    Data[categoryId].needShowRefreshButton = true;
    if (CategoryVH* vh = GetItemViewsHolderIfVisible(categoryId)) ShowRefreshButton(*vh, true);
}

void CategoriesGridAdapter::ShowRefreshButton(CategoryVH& holder, bool state) {
    if (!state) {
        holder.SetActiveRefreshButton(false);
        return;
    }
    CategoryGridAdapter* grid = holder.CategoryGridAdapter;
    // This is the number of cells on screen. InsertDownloadedItems changes the models but not the
    // grid, so a difference between the two afterwards means there are pictures not shown yet.
    const int count = grid ? grid->GetCellsCount() : 0;
    InsertDownloadedItems();
    const int modelCount = holder.itemIndex >= 0 && holder.itemIndex < Data.Count()
                               ? static_cast<int>(Data[holder.itemIndex].items.size())
                               : 0;
    // With 10 cells on screen and 2 inserted, the model has 12 and the button appears; with
    // nothing inserted, 10 equals 10 and it is hidden. An empty grid has no place to lose, so it
    // is refreshed at once.
    if (count != 0 && grid && modelCount == grid->GetCellsCount())
        holder.SetActiveRefreshButton(false);
    else if (count != 0)
        holder.SetActiveRefreshButton(true);
    else
        OnRefreshButtonClick();
}

void CategoriesGridAdapter::InsertDownloadedItems() {
    auto catalogue = MenuApp::Catalogue();
    for (int i = 0; i < Data.Count(); ++i) {
        CategoryModel& model = Data[i];
        // A page not built yet takes the new pictures from the catalogue when it is first shown.
        if (!model.categoryData || !IsOrdinary(*model.categoryData) || model.items.empty()) continue;
        // Has to run before the items are enabled below, because MakeDownloadedCells takes only
        // those still disabled.
        std::vector<ImageCellModel> fresh = MakeDownloadedCells(model);
        // New pictures go in front of the cells the page already has.
        model.items.insert(model.items.begin(), fresh.begin(), fresh.end());
    }
    // Enabling marks the pictures as taken in: later calls do not insert them again, and pages
    // built from now on include them through MakeCategoryCells.
    if (catalogue)
        for (const auto& category : catalogue->categories)
            if (IsOrdinary(*category))
                for (const auto& item : category->items)
                    if (item->wasDownloaded) item->enabled = true;
    // Pages out of view need no reminder, since their next binding shows the enlarged list from
    // the model.
    for (int i = 0; i < Data.Count(); ++i) Data[i].needShowRefreshButton = false;
    if (Remote::RemoteDataUpdater* updater = MenuApp::Updater()) updater->ClearDownloadedHashset();
}

void CategoriesGridAdapter::OnRefreshButtonClick() {
    Refresh();
    for (int i = 0; i < Data.Count(); ++i) Data[i].needShowRefreshButton = false;
    // Covers all holders in view, not just the one clicked, as the pictures were inserted into
    // every ordinary page already built.
    for (int i = 0; i < VisibleItemsCount(); ++i)
        if (CategoryVH* vh = GetItemViewsHolder(i)) vh->SetActiveRefreshButton(false);
}

// --- positions ---------------------------------------------------------------------------------

void CategoriesGridAdapter::SaveGridPosition(CategoryVH& vh) {
    if (vh.itemIndex < 0 || vh.itemIndex >= Data.Count() || !vh.CategoryGridAdapter) return;
    Data[vh.itemIndex].normalizedScrollPos = vh.CategoryGridAdapter->GetNormalizedPosition();
}

void CategoriesGridAdapter::OnBeforeRecycleOrDisableViewsHolder(CategoryVH& vh, int newItemIndex) {
    (void)newItemIndex;
    // The holder still carries the old page's index at this point, so the position goes to the
    // right model, from which UpdateViewsHolder restores it.
    SaveGridPosition(vh);
}

void CategoriesGridAdapter::SaveNestedScrollPositions() {
    // OnBeforeDestroyViewsHolder calls this for each holder, but the full table is written once; a
    // rewrite would undo the entries corrected since.
    if (alreadySavedPositions) return;
    alreadySavedPositions = true;
    std::vector<double> positions;
    positions.reserve(static_cast<size_t>(Data.Count()));
    // For a page in view the model may hold an older position than its grid, which
    // OnBeforeDestroyViewsHolder puts right.
    for (int i = 0; i < Data.Count(); ++i) positions.push_back(Data[i].normalizedScrollPos);
    MenuSessionData::nestedScrollPosition = std::move(positions);
}

void CategoriesGridAdapter::OnBeforeDestroyViewsHolder(CategoryVH& vh, bool isActive) {
    (void)isActive;
    SaveNestedScrollPositions();
    auto& saved = MenuSessionData::nestedScrollPosition;
    // Replaces this page's entry with the grid's live position: with page 2 in view, entry 2 comes
    // from the grid and the pages out of view keep the model's value.
    if (vh.itemIndex >= 0 && vh.itemIndex < static_cast<int>(saved.size()) && vh.CategoryGridAdapter)
        saved[static_cast<size_t>(vh.itemIndex)] = vh.CategoryGridAdapter->GetNormalizedPosition();
}

void CategoriesGridAdapter::SaveMainScrollPosition() { MenuSessionData::mainScrollPosition = GetNormalizedPosition(); }

void CategoriesGridAdapter::ScrollToPage(int index) { SmoothScrollTo(index, kScrollToPageDuration, 0.5f, 0.5f); }

// The first holder in view counts as the current page, also while two pages are partly visible;
// callers have to allow for null.
CategoryVH* CategoriesGridAdapter::GetCurrentCategoryVH() const { return GetItemViewsHolder(0); }

// The pointer leads into Data, so it must not be kept across UpdateData, which replaces the
// models.
CategoryModel* CategoriesGridAdapter::GetCurrentCategoryModel() {
    CategoryVH* vh = GetCurrentCategoryVH();
    if (!vh || vh->itemIndex < 0 || vh->itemIndex >= Data.Count()) return nullptr;
    return &Data[vh->itemIndex];
}

std::string CategoriesGridAdapter::GetCurrentCategoryXmlTitle() const {
    CategoryVH* vh = GetCurrentCategoryVH();
    if (!vh || vh->itemIndex < 0 || vh->itemIndex >= Data.Count()) return {};
    return Data[vh->itemIndex].title;
}

// --- coming to rest on a page ------------------------------------------------------------------

void CategoriesGridAdapter::LateUpdate() {
    ListAdapter::LateUpdate();
    Engine::UI::ScrollRect* scroll = scrollRect();
    const bool dragging = scroll && scroll->isDragging();
    // True just on the frame in which a drag ends, so a release snaps once. A missing scroll rect
    // counts as not dragging.
    if (wasDragging_ && !dragging) Snap();
    wasDragging_ = dragging;
}

void CategoriesGridAdapter::Snap() {
    const int pages = Data.Count();
    if (pages <= 0) return;
    // One page step is the viewport plus the spacing: 1000 and 20 make 1020, so an offset of 1224
    // lies at page 1.2.
    const double page = GetViewportSize() + static_cast<double>(parameters.spacing);
    // Guards the division below while the viewport has no size.
    if (page <= 0) return;
    const double at = GetScrollOffset() / page;
    const float velocity = GetVelocity();
    // A flick moves one page on from where the finger let go; a slow release rests on the nearest.
    const float flick = static_cast<float>(GetViewportSize()) * 0.5f;
    // At 1.2 with a viewport of 1000 the flick limit is 500. A slow release goes to page 1, a
    // velocity of 600 to floor(1.2) + 1 = 2, and -600 to ceil(1.2) - 1 = 1.
    int target = static_cast<int>(std::lround(at));
    if (velocity > flick)
        target = static_cast<int>(std::floor(at)) + 1;
    else if (velocity < -flick)
        target = static_cast<int>(std::ceil(at)) - 1;
    // A flick back from the first page gives -1 and one forward from the last gives the page
    // count; both are brought back into range.
    target = std::clamp(target, 0, pages - 1);
    // Remaining speed is removed so that it does not work against the scroll animation.
    SetVelocity(0.0f);
    SmoothScrollTo(target, kSnapDuration, 0.5f, 0.5f);
}

}  // namespace Tintora::Menu
