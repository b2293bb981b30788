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

TEST_F(MenuShot, UsersEmptyPage) {
    Open();
    auto* pages = FindObjectOfType<CategoriesGridAdapter>();
    pages->ScrollTo(0);
    RunFrames(30, true);
    EXPECT_EQ(pages->GetCurrentCategoryXmlTitle(), "my");
    SavePng(Shot(), "menu_phone_my.png");
}

}  // namespace
