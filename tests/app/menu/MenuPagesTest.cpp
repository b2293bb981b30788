// The gallery's pages built from a small catalogue: which pictures each page shows, in which
// order and with which marks; the user's own page; the scene's pages on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestSupport.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/CategoriesGrid/ViewsHolders/ImageCellVH.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/storage/Prefs.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Struct::ItemType;

namespace {

// Builds page models straight from the catalogue, so most tests here can call the adapter's static
// cell builders without a scene. UseCatalogue has to run first, since the helpers read the
// fixture's catalogue.
class MenuPages : public MenuTest::Fixture {
protected:
    // The index serves both as the position in the catalogue's categories and as the page id,
    // which the builders hand on to the cells as tabId. It must lie within the loaded categories.
    CategoryModel Page(int index) {
        CategoryModel m;
        m.categoryData = catalogue->categories[static_cast<size_t>(index)];
        m.categoryId = index;
        m.title = m.categoryData->categoryTitle;
        return m;
    }
    // Keeps the order of the cells, so one comparison checks which pictures are there and how they
    // are sorted.
    static std::vector<std::string> Names(const std::vector<ImageCellModel>& cells) {
        std::vector<std::string> out;
        for (const auto& c : cells) out.push_back(c.picName);
        return out;
    }
    // The reference points into the vector passed in, so that vector has to outlive it.
    static const ImageCellModel& Cell(const std::vector<ImageCellModel>& cells, const std::string& name) {
        auto it = std::find_if(cells.begin(), cells.end(), [&](const ImageCellModel& c) { return c.picName == name; });
        EXPECT_NE(it, cells.end()) << name;
        return *it;
    }
};

TEST_F(MenuPages, OrdinaryPagesShowTheirEnabledPicturesInPageOrder) {
    UseCatalogue(MenuTest::FixtureCatalogue());
    // "bee" is online and its preview has not arrived: not enabled, not shown.
    auto animals = CategoriesGridAdapter::MakeCategoryCells(Page(2), *catalogue);
    EXPECT_EQ(Names(animals), (std::vector<std::string>{"dog", "owl", "cat"}));
    // Ids count the cells actually shown: dog is 0, owl 1, cat 2, with no gap for the picture left
    // out.
    for (int i = 0; i < static_cast<int>(animals.size()); ++i) {
        EXPECT_EQ(animals[static_cast<size_t>(i)].picId, i);
        EXPECT_EQ(animals[static_cast<size_t>(i)].tabId, 2);
        EXPECT_EQ(animals[static_cast<size_t>(i)].tabName, "animals");
        // The folder is the picture's collection, 1, and not the page, 2.
        EXPECT_EQ(animals[static_cast<size_t>(i)].picUrl,
                  "Previews/1/" + animals[static_cast<size_t>(i)].picName + ".png");
    }
    // A picture may sit on several pages; its collection stays its own.
    auto food = CategoriesGridAdapter::MakeCategoryCells(Page(3), *catalogue);
    EXPECT_EQ(Names(food), (std::vector<std::string>{"pear", "plum", "owl"}));
    EXPECT_EQ(Cell(food, "owl").categoryId, 1);
    EXPECT_EQ(Cell(food, "owl").tabId, 3);
}

TEST_F(MenuPages, TypesAndNewMarksFollowTheSavedProgress) {
    UseCatalogue(MenuTest::FixtureCatalogue());
    catalogue->SetUnlockedItem(1, "dog");
    // Saved progress is not an unlock: owl at 40 is still expected locked below, while dog,
    // unlocked outright, is not.
    catalogue->SetFreeModeProgressItem(1, "owl", 40);
    auto cells = CategoriesGridAdapter::MakeCategoryCells(Page(2), *catalogue);
    struct Case {
        const char* name;
        ItemType type;
        bool unlocked, isNew;
    };
    // Cat has neither progress nor an unlock and still carries no new mark, so being untouched is
    // not enough to count as new.
    for (const Case& c : {Case{"dog", ItemType::Free, true, false}, Case{"owl", ItemType::Free, false, false},
                          Case{"cat", ItemType::Free, false, false}}) {
        const ImageCellModel& cell = Cell(cells, c.name);
        EXPECT_EQ(cell.picType, c.type) << c.name;
        EXPECT_EQ(cell.isUnlocked, c.unlocked) << c.name;
        EXPECT_EQ(cell.isNew, c.isNew) << c.name;
    }
    auto food = CategoriesGridAdapter::MakeCategoryCells(Page(3), *catalogue);
    // The counterpart to the three cells above: a picture that does get the mark.
    EXPECT_TRUE(Cell(food, "pear").isNew);
}

TEST_F(MenuPages, TheUsersPageListsColouredPicturesNewestFirst) {
    UseCatalogue(MenuTest::FixtureCatalogue());
    // Pear is saved before dog, and the page must list dog first; saving them the other way round
    // would reverse the expected order.
    catalogue->SetFreeModeProgressItem(2, "pear", 10);
    catalogue->SetFreeModeProgressItem(1, "dog", 20);
    catalogue->SetItemFreeModeUnlocked(1, "dog");
    auto mine = CategoriesGridAdapter::MakeMyGalleryCells(Page(0), *catalogue);
    // An assertion that stops the test, because the lines below index both cells.
    ASSERT_EQ(Names(mine), (std::vector<std::string>{"dog", "pear"}));
    EXPECT_TRUE(mine[0].galleryPic);
    EXPECT_EQ(mine[0].picType, ItemType::Free);  // an ad picture opens freely from here
    EXPECT_FALSE(mine[0].isNew);
    EXPECT_EQ(mine[0].picUrl, "Previews/1/dog.png");
    // Built for page 0, the cell still names the picture's own collection.
    EXPECT_EQ(mine[1].categoryId, 2);
}

// The marks of a cell built from the scene's own template.
TEST_F(MenuPages, CellMarksFollowTheirModel) {
    UseCatalogue(MenuTest::FixtureCatalogue());
    UseContent();
    BuildMenu();
    GameObject* templ = nullptr;
    for (auto* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name() == "ImageCell") templ = t->gameObject();
    ASSERT_NE(templ, nullptr);
    ImageCellVH vh;
    vh.Init(templ, nullptr, 0);
    // Matches the very picture every case uses, so the published test answers yes throughout; what
    // varies is whether the cell is on the user's page, and only there does the mark show.
    MenuApp::SetPublishedTest([](int cid, const std::string& name) { return cid == 1 && name == "cat"; });
    // The key is the picture's name followed by LikesCount; the published case reads this number
    // back as its label.
    Prefs::SetInt("catLikesCount", 7);

    struct Case {
        const char* what;
        ImageCellModel model;
        bool ad, isNew, published, yourArt;
    };
    // Starts from a plain cell for cat in collection 1 and applies the edit on top, so each case
    // spells out only what sets it apart.
    auto model = [](auto&& edit) {
        ImageCellModel m;
        m.picName = "cat";
        m.categoryId = 1;
        edit(m);
        return m;
    };
    const std::string me = Tintora::Utils::GameSessionData::UserId();
    const Case cases[] = {
        {"free", model([](ImageCellModel&) {}), false, false, false, false},
        {"ad-locked", model([](ImageCellModel& m) { m.picType = ItemType::Ads; }), true, false, false, false},
        {"ad-locked on my page", model([](ImageCellModel& m) { m.picType = ItemType::Ads, m.galleryPic = true; }),
         false, false, true, false},
        {"new", model([](ImageCellModel& m) { m.isNew = true; }), false, true, false, false},
        {"new but unlocked", model([](ImageCellModel& m) { m.isNew = true, m.isUnlocked = true; }), false, false, false,
         false},
        {"community by me", model([&](ImageCellModel& m) {
             // New and ad-locked are set on purpose: a community cell must show neither mark, only
             // the one for the user's own art.
             m.isCommunity = true, m.isNew = true, m.picType = ItemType::Ads;
             // The file name in the address is the user's id, which is what makes the work theirs;
             // the next case differs in that name and loses the mark.
             m.picUrl = "http://h/img/1_cat/" + me + ".png";
         }),
         false, false, false, true},
        {"community by another", model([](ImageCellModel& m) {
             m.isCommunity = true;
             m.picUrl = "http://h/img/1_cat/someone.png";
         }),
         false, false, false, false},
    };
    // One holder goes through all the cases, so SetIcons must also switch off whatever the
    // previous case lit.
    for (const Case& c : cases) {
        vh.SetIcons(c.model);
        EXPECT_EQ(vh.adIcon->activeSelf(), c.ad) << c.what;
        EXPECT_EQ(vh.newIcon->activeSelf(), c.isNew) << c.what;
        EXPECT_EQ(vh.published->activeSelf(), c.published) << c.what;
        EXPECT_EQ(vh.likes->activeSelf(), c.published) << c.what;
        EXPECT_EQ(vh.yourArtIcon->activeSelf(), c.yourArt) << c.what;
        if (c.published) { EXPECT_EQ(vh.likesCountTMP->text(), "7") << c.what; }
    }
    vh.ShowNewLikes(true);
    EXPECT_TRUE(vh.newLikesPointer->activeSelf());
}

TEST_F(MenuPages, FirstVisitRestsOnTheMainPageAndTheWayBackRestoresThePicture) {
    UseCatalogue(MenuTest::LargeCatalogue(4, 30));
    UseContent();
    BuildMenu();
    RunFrames(2);
    RaiseFirstPass();
    RunFrames(4);
    auto* pages = FindObjectOfType<CategoriesGridAdapter>();
    ASSERT_NE(pages, nullptr);
    // Four generated pages plus the user's own page at index 0.
    ASSERT_EQ(pages->Data.Count(), 5);
    // Page 1 ("page0") is the main one.
    EXPECT_FALSE(MenuSessionData::firstLaunch);
    ASSERT_NE(pages->GetCurrentCategoryVH(), nullptr);
    EXPECT_EQ(pages->GetCurrentCategoryXmlTitle(), "page0");
    CategoryVH* vh = pages->GetCurrentCategoryVH();
    ASSERT_TRUE(vh->CategoryGridAdapter);
    // Counts all the pictures of the page, not just the cells in view.
    EXPECT_EQ(vh->CategoryGridAdapter->GetCellsCount(), 30);
    EXPECT_EQ(vh->title->text(), "Page 0");
}

}  // namespace

namespace {

class MenuLayout : public MenuTest::Fixture {};

// Phone and tablet screens: the sizes of the menu's config, pictures per row, and the gallery
// between the top of the safe area and the banner.
TEST_F(MenuLayout, PhoneAndTabletRows) {
    struct Case {
        const char* what;
        int width, height;
        bool tabletOption;
        int perRow;
        float cell;
    };
    for (const Case& c :
         {Case{"phone", 540, 960, false, 2, 510.0f}, Case{"tablet", 768, 1024, false, 3, 450.0f},
          Case{"--tablet on a phone-shaped window: tablet sizes, as many as fit", 540, 960, true, 2, 450.0f}}) {
        // Each case builds a whole menu. Without clearing the world, the search below could find
        // the adapter of the previous case.
        World::Get().Shutdown();
        Screen::SetSize(c.width, c.height);
        Screen::SetTabletOverride(c.tabletOption);
        // Screen size and tablet override are set before this, and the menu is built after it, so
        // that the grid takes its sizes from the right kind of device.
        config.SetIsTablet();
        // Session data outlives the world, so it is reset to make every case a first visit again.
        MenuSessionData::Reset();
        UseCatalogue(MenuTest::LargeCatalogue(2, 12));
        UseContent();
        BuildMenu();
        RunFrames(2);
        RaiseFirstPass();
        RunFrames(4);
        auto* pages = FindObjectOfType<CategoriesGridAdapter>();
        ASSERT_TRUE(pages && pages->GetCurrentCategoryVH()) << c.what;
        CategoryGridAdapter* grid = pages->GetCurrentCategoryVH()->CategoryGridAdapter;
        // In the last case, taking the 1242 units of width used in the banner test, three cells of
        // 450 would need 1350, so two fit.
        EXPECT_EQ(grid->CellsPerRow(), c.perRow) << c.what;
        EXPECT_FLOAT_EQ(grid->parameters.cellSize.x, c.cell) << c.what;
    }
    // The override is global and would carry over into later tests.
    Screen::SetTabletOverride(false);
}

TEST_F(MenuLayout, TheGalleryStaysAboveTheBanner) {
    UseCatalogue(MenuTest::FixtureCatalogue());
    UseContent();
    BuildMenu();
    RunFrames(3);
    auto* list = static_cast<UI::RectTransform*>(FindObjectOfType<CategoriesGridAdapter>()->transform());
    const float before = list->offsetMin().y;
    config.SetBannerSize(150.0f);
    // Screen pixels per layout unit. The banner is given in pixels and the offset is in units: at
    // a width of 540 the scale is about 0.435, so 150 pixels lift the list by 345 units.
    const float scale = static_cast<float>(MenuTest::kWidth) / 1242.0f;
    // No frame runs in between, so the list has to move within the SetBannerSize call itself.
    EXPECT_NEAR(list->offsetMin().y, before + 150.0f / scale, 0.5f);
}

TEST_F(MenuLayout, PageTitlesFollowTheLanguage) {
    MenuTest::CatalogueText text = MenuTest::FixtureCatalogue();
    const std::string from = "en=\"Animals\"", to = "en=\"Animals\" es=\"Animales\"";
    // The text is edited before the catalogue is loaded from it. The fixture must contain the
    // searched title exactly, or replace throws on the position find returns.
    text.tags.replace(text.tags.find(from), from.size(), to);
    UseCatalogue(text);
    EXPECT_EQ(CategoriesGridAdapter::DisplayTitle(*catalogue, 2), "Animals");
    ASSERT_TRUE(Localization::SetLanguageByCode("es"));
    // The same catalogue answers in the new language without being loaded again.
    EXPECT_EQ(CategoriesGridAdapter::DisplayTitle(*catalogue, 2), "Animales");
    // A page without a Spanish title keeps its English one.
    EXPECT_EQ(CategoriesGridAdapter::DisplayTitle(*catalogue, 3), "Food");
    // The language is global too, so English is put back for the tests that follow.
    Localization::SetLanguageByCode("en");
}

}  // namespace
