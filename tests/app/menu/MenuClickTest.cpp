// What a tap on a cell does: a free picture opens (recorded as unlocked, the page's position
// kept for the way back); an ad-locked one with no ad to show stays locked behind the
// not-loaded dialog. And newly downloaded pictures offered by the refresh button.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuTestSupport.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/RewardedVideoNotLoaded.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/FileIO.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Utils::GameSessionData;
namespace fs = std::filesystem;

namespace {

// Gives the menu a small catalogue whose pictures are all on disk, a shell with the not-loaded
// dialog, and the page that is current after the first pass. The tests then tap cells by picture
// name and read the outcome from the session data, the saved data and the dialog.
class MenuClicks : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The catalogue comes first because the loop below walks its items to decide which files
        // to write.
        UseCatalogue(MenuTest::FixtureCatalogue());
        // Every picture's asset and preview ship with the app.
        const std::string root = data->path() + "/shipped";
        for (const auto& item : catalogue->allItems)
            for (const std::string& key :
                 {Tintora::Utils::Pathes::GetPictureContentKey(item->categoryId, item->itemName),
                  Tintora::Utils::Pathes::GetPreviewContentPath(item->categoryId, item->itemName)}) {
                fs::create_directories(fs::path(root + "/" + key).parent_path());
                // The asset and the preview of every picture get the same plain image; these tests
                // care that a file is there, not what it shows.
                ASSERT_TRUE(AtomicWrite(root + "/" + key, MenuTest::SolidPng(90, 160, 220)));
            }
        auto built = ContentCatalog::BuildFromFolder(root);
        ASSERT_TRUE(built.ok());
        // The index is saved into the same folder before UseContent is given that folder.
        ASSERT_TRUE(built.catalog.Save(root + "/content_catalog.json"));
        UseContent(root);
        Tintora::Utils::ContentUtils::SetContentService(content.get());
        // The source is asked anew on each call and reads the member, so it gives whatever
        // catalogue the fixture holds at that time.
        Tintora::Utils::CommonUtils::SetCatalogueSource([this] { return catalogue; });
        Tintora::Utils::CommonUtils::SetConfig(&config);

        GameObject* shell = GameObject::Create("Shell");
        ui = shell->AddComponent<Tintora::Dialogs::CommonUiManager>();
        GameObject* dialog = GameObject::CreateWith<UI::RectTransform>("NotLoaded", shell->transform());
        notLoaded = dialog->AddComponent<Tintora::Dialogs::RewardedVideoNotLoaded>();
        // Starts switched off, so finding it active later can only mean that a tap brought it up.
        dialog->SetActive(false);
        ui->rewardedNotLoadedDialog = notLoaded;
        MenuApp::SetUiManager(ui);
        Tintora::Utils::ContentUtils::SetUiManager(ui);

        // Services, config and dialogs are all in place before the menu is built. The frames
        // around the first pass let the pages and their cells come into being, and the pointers
        // below are taken only after that.
        BuildMenu();
        RunFrames(2);
        RaiseFirstPass();
        RunFrames(4);
        pages = FindObjectOfType<CategoriesGridAdapter>();
        ASSERT_EQ(pages->GetCurrentCategoryXmlTitle(), "animals");
        // This is the grid of the page current now; after a scroll to another page it would have
        // to be fetched again.
        grid = pages->GetCurrentCategoryVH()->CategoryGridAdapter;
    }
    // These registrations are global and refer to members of the fixture, so they are cleared
    // while those members still exist, before the base TearDown.
    void TearDown() override {
        Tintora::Utils::ContentUtils::SetContentService(nullptr);
        Tintora::Utils::ContentUtils::SetUiManager(nullptr);
        Tintora::Utils::CommonUtils::SetCatalogueSource(nullptr);
        Tintora::Utils::CommonUtils::SetConfig(nullptr);
        Fixture::TearDown();
    }
    // Gives the position in the grid's data, or -1 when the page does not list the picture.
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < grid->data.size(); ++i)
            if (grid->data[i].picName == name) return static_cast<int>(i);
        return -1;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // waits.
    void Tap(const std::string& name) {
        const int i = IndexOf(name);
        ASSERT_GE(i, 0) << name;
        // Only a cell on screen has a views holder, so the picture to tap must be visible without
        // scrolling.
        ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i);
        ASSERT_NE(cell, nullptr);
        cell->button->onClick.Raise();
    }

    Tintora::Dialogs::CommonUiManager* ui = nullptr;
    Tintora::Dialogs::RewardedVideoNotLoaded* notLoaded = nullptr;
    CategoriesGridAdapter* pages = nullptr;
    CategoryGridAdapter* grid = nullptr;
};

TEST_F(MenuClicks, AFreePictureWithItsAssetAtHandOpensAtOnce) {
    Tap("cat");
    // The session item is what marks a picture as opened, so it serves as the signal to wait for.
    ASSERT_TRUE(RunUntil([] { return GameSessionData::Item != nullptr; }, 30));
    EXPECT_EQ(GameSessionData::Item->itemName, "cat");
    EXPECT_EQ(GameSessionData::CollectionId, 1);
    EXPECT_EQ(GameSessionData::place, "animals");
    EXPECT_TRUE(catalogue->GetSavedData()->HasUnlockedItem(1, "cat"));
    // Kept for the way back: the page and the picture.
    EXPECT_EQ(MenuSessionData::previousCollection, 2);
    ASSERT_TRUE(MenuSessionData::previousItem);
    EXPECT_EQ(MenuSessionData::previousItem->itemName, "cat");
    EXPECT_DOUBLE_EQ(MenuSessionData::mainScrollPosition, pages->GetNormalizedPosition());
}

TEST_F(MenuClicks, AnAdLockedPictureWithoutAnAdStaysLocked) {
    Tap("dog");
    ASSERT_TRUE(RunUntil([&] { return notLoaded->gameObject()->activeSelf(); }, 30));
    // The dialog is up already; the extra frames would let a late opening show itself before the
    // checks that nothing was opened or unlocked.
    RunFrames(5);
    EXPECT_EQ(GameSessionData::Item, nullptr);
    EXPECT_FALSE(catalogue->GetSavedData()->HasUnlockedItem(1, "dog"));
}

TEST_F(MenuClicks, NewlyDownloadedPicturesWaitBehindTheRefreshButton) {
    GameObject* app = GameObject::Create("App");
    auto* updater = app->AddComponent<Tintora::Remote::RemoteDataUpdater>();
    MenuApp::SetUpdater(updater);
    // Taken before the new picture is enabled, as the base for both counts below.
    const int before = grid->GetCellsCount();
    // "bee" is online; its preview arrived after the first pass.
    auto bee = std::static_pointer_cast<Tintora::Struct::Vindel::Data::XmlItem>(catalogue->FindItem(1, "bee"));
    // Set by hand in place of a real download, together with the id of the page in the updater.
    // The page is listed as 2, although the picture itself is found under 1.
    bee->wasDownloaded = true;
    updater->categoryIdsOnDownloadedItems = {2};
    // This call enables the picture, empties the updater's set and shows the button, but leaves
    // the visible grid alone. Only the button's click puts the new cell in.
    FindObjectOfType<CategoriesManager>()->ShowRefreshButton();
    CategoryVH* vh = pages->GetCurrentCategoryVH();
    EXPECT_TRUE(vh->RefreshButton->gameObject()->activeSelf());
    EXPECT_EQ(grid->GetCellsCount(), before) << "the grid does not jump under the finger";
    EXPECT_TRUE(bee->enabled);
    EXPECT_TRUE(updater->categoryIdsOnDownloadedItems.empty());

    vh->RefreshButton->onClick.Raise();
    RunFrames(2);
    EXPECT_EQ(grid->GetCellsCount(), before + 1);
    // The new picture goes to the front, where the user sees it without scrolling.
    EXPECT_EQ(grid->data.front().picName, "bee");
    EXPECT_FALSE(vh->RefreshButton->gameObject()->activeSelf());
}

}  // namespace
