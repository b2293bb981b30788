// The gallery drawn headless from the shipped catalogue and previews, saved for review; and
// what a person sees on it: the main page's previews, not the error picture.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/RemoteImageBehaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "app/menu/MenuApp.hpp"
#include <filesystem>

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Utils::Pathes;

namespace {

class MenuShot : public MenuTest::Fixture {
protected:
    void Open() {
        const std::string root = Pathes::ContentRoot();
        MenuTest::CatalogueText text{*ReadFile(root + "/my_tags.xml").bytes, *ReadFile(root + "/my_data.xml").bytes};
        UseCatalogue(text);
        UseContent(root);
        // A new picture on the main page, and two coloured ones on the user's page, one of them
        // published with its likes.
        for (const auto& item : catalogue->allItems)
            if (item->itemName == "lion_color") item->isNew = true;
        for (const char* name : {"fox_color", "panda_color"}) {
            catalogue->SetFreeModeProgressItem(1, name, 60);
            const std::string own = Pathes::GetPathToPreviewFreeMode(1, name);
            std::filesystem::create_directories(std::filesystem::path(own).parent_path());
            AtomicWrite(own, *ReadFile(root + "/" + Pathes::GetColoringPreviewContentPath(1, name)).bytes);
        }
        MenuApp::SetPublishedTest([](int, const std::string& name) { return name == "panda_color"; });
        Prefs::SetInt("panda_colorLikesCount", 12);
        BuildMenu();
        RunFrames(2, true);
        RaiseFirstPass();
        // Previews load from the shipped content and fade in.
        RunFrames(150, true);
    }
};

TEST_F(MenuShot, MainPageShowsItsPreviews) {
    Open();
    auto* pages = FindObjectOfType<CategoriesGridAdapter>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetCurrentCategoryXmlTitle(), "animals");
    int shown = 0, errors = 0;
    for (auto* preview : FindObjectsOfType<RemoteImageBehaviour>()) {
        if (!preview->gameObject()->activeInHierarchy()) continue;
        shown += preview->texture() != nullptr;
        errors += preview->showsError();
    }
    EXPECT_GE(shown, 4);
    EXPECT_EQ(errors, 0);
    SavePng(Shot(), "menu_phone.png");
}

TEST_F(MenuShot, UsersPageAndCommunityPage) {
    Open();
    auto* pages = FindObjectOfType<CategoriesGridAdapter>();
    pages->ScrollTo(0);
    RunFrames(2, true);
    EXPECT_EQ(pages->GetCurrentCategoryXmlTitle(), "my");
    CategoryGridAdapter* grid = pages->GetCurrentCategoryVH()->CategoryGridAdapter;
    ASSERT_EQ(grid->GetCellsCount(), 2);
    ASSERT_TRUE(RunUntil(
        [&] {
            return grid->GetCellViewsHolderIfVisible(0)->previewImage->texture() &&
                   grid->GetCellViewsHolderIfVisible(1)->previewImage->texture();
        },
        600, true));
    RunFrames(100, true);
    SavePng(Shot(), "menu_phone_my.png");
    pages->ScrollTo(1);
    RunFrames(30, true);
    SavePng(Shot(), "menu_phone_community.png");
}

}  // namespace
