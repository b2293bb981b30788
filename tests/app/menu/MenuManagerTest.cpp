// The menu's entry and re-entry with the real updater and catalogue loader, and the community
// image cache that lives only while the menu's root is enabled.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuTestSupport.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuManager.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "app/scenes/MenuScene.hpp"
#include "app/scenes/StartScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/FileIO.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Remote::RemoteDataUpdater;
using Tintora::Remote::XmlLoader;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

// The updater and loader are real components, but both are fed through hooks, and no read finishes
// by itself: a test raises wasDataDeserialised when it wants the catalogue to count as read. The
// two counters then show how often the updater finished its first pass and how often a read was
// requested.
class MenuEntry : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        UseCatalogue(MenuTest::FixtureCatalogue());
        UseContent();
        GameObject* app = GameObject::Create("App");
        updater = app->AddComponent<RemoteDataUpdater>();
        updater->config = &config;
        updater->content = content.get();
        // Looks the member up at each call instead of capturing its value, so a catalogue swapped
        // in the middle of a test is the one handed out next.
        updater->catalogue = [this] { return catalogue; };
        updater->onFirstDataRecycled.Subscribe([this] { ++firstPasses; });
        loader = app->AddComponent<XmlLoader>();
        config.useOfflineData = true;
        loader->config = &config;
        // The catalogue is read anew; the app object raises the flag when that has finished.
        loader->loadLocalItemsData = [this] { ++reads; };
        MenuApp::SetUpdater(updater);
        MenuApp::SetLoader(loader);
        GameSessionData::wasContentCatalogUpdated = true;
    }
    // The true argument is needed because the root is looked up again after SetActive(false); a
    // lookup that skipped inactive objects would give null, which the callers dereference.
    GameObject* MenuRoot() {
        auto* m = FindObjectOfType<MenuManager>(true);
        return m ? m->gameObject() : nullptr;
    }

    RemoteDataUpdater* updater = nullptr;
    XmlLoader* loader = nullptr;
    int firstPasses = 0, reads = 0;
};

TEST_F(MenuEntry, FirstEntryStartsTheUpdaterOnceTheCatalogueIsRead) {
    // Starts at 1 so that the 0 expected further down can only come from the code under test.
    config.currentSceneId = 1;
    BuildMenu();
    RunFrames(5);
    // Five frames pass with the flag still down, so a pass counted here would mean the updater had
    // not waited. Zero reads shows that a first entry does not request one itself.
    EXPECT_EQ(firstPasses, 0);
    EXPECT_EQ(reads, 0);
    GameSessionData::wasDataDeserialised = true;
    ASSERT_TRUE(RunUntil([&] { return firstPasses == 1; }));
    EXPECT_TRUE(MenuSessionData::wasFirstDataRecycled);
    EXPECT_EQ(config.currentSceneId, 0);
    RunFrames(3);
    auto* pages = FindObjectOfType<CategoriesGridAdapter>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->Data.Count(), 4);
}

TEST_F(MenuEntry, ReEntryWaitsForTheCatalogueBeingReadNow) {
    // Back from the colouring screen: the flag still tells of the last visit's catalogue.
    GameSessionData::wasMenuLoaded = true;
    GameSessionData::wasDataDeserialised = true;
    MenuSessionData::wasFirstDataRecycled = true;
    BuildMenu();
    // Checked before the test runs any frames: the read must be requested and both stale flags
    // lowered by the time BuildMenu returns, or the updater could still see the old values in its
    // first frame.
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(GameSessionData::wasDataDeserialised);
    EXPECT_FALSE(MenuSessionData::wasFirstDataRecycled);
    RunFrames(10);
    EXPECT_EQ(firstPasses, 0) << "the updater walked the catalogue being replaced";
    // The reload ends with a new catalogue.
    UseCatalogue(MenuTest::FixtureCatalogue());
    GameSessionData::wasDataDeserialised = true;
    ASSERT_TRUE(RunUntil([&] { return firstPasses == 1; }));
    RunFrames(3);
    EXPECT_EQ(FindObjectOfType<CategoriesGridAdapter>()->Data.Count(), 4);
}

TEST_F(MenuEntry, CommunityImagesLiveOnlyWhileTheMenuRootIsEnabled) {
    BuildMenu();
    RunFrames(2);
    const std::string cached = Pathes::GetPathToCachedCommunityImage("1_cat", "someone.png");
    // ASSERT_TRUE inside a lambda leaves only the lambda, so a failed write marks the test as
    // failed but the lines after the call still run. Directories are created on each call because
    // disabling the root removes them.
    auto write = [&] {
        fs::create_directories(fs::path(cached).parent_path());
        ASSERT_TRUE(AtomicWrite(cached, MenuTest::SolidPng(1, 2, 3)));
    };
    write();
    MenuRoot()->SetActive(false);
    EXPECT_FALSE(fs::exists(Pathes::GetPathToCommunityImagesDirectory()));
    MenuRoot()->SetActive(true);
    // Without this second write the directory would already be absent, and the last expectation
    // would hold even if shutdown deleted nothing.
    write();
    // Unloading the menu disables its root as well.
    World::Get().Shutdown();
    EXPECT_FALSE(fs::exists(Pathes::GetPathToCommunityImagesDirectory()));
}

}  // namespace

namespace {

// With the real app object, played as in an editor: no consent form, the shipped catalogue.
class MenuWithApp : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Drops overrides so that the menu works with the updater and loader of the app object
        // built below.
        MenuApp::ClearOverrides();
        Application::SetAuthoringEnvironment(true);
        if (!SceneManager::IsRegistered("MenuScene"))
            SceneManager::Register("MenuScene", Tintora::Scenes::BuildMenuScene);
        Tintora::Scenes::BuildAppObject(false, std::nullopt);
    }
    // The authoring switch is set through a static call and outlasts the fixture object, so it is
    // put back for the tests that follow.
    void TearDown() override {
        Fixture::TearDown();
        Application::SetAuthoringEnvironment(false);
    }
    CategoriesGridAdapter* Pages() const { return FindObjectOfType<CategoriesGridAdapter>(); }
    // Polled by RunUntil from before the menu exists, hence the order: adapter, pages, current
    // page holder, then its cells, each guarding the next dereference.
    bool PagesBuilt() const {
        CategoriesGridAdapter* pages = Pages();
        return pages && pages->Data.Count() > 0 && pages->GetCurrentCategoryVH() &&
               pages->GetCurrentCategoryVH()->CategoryGridAdapter->GetCellsCount() > 0;
    }
};

TEST_F(MenuWithApp, BackFromTheColouringScreenRebuildsTheGalleryFromTheCatalogueReadAnew) {
    SceneManager::LoadScene("MenuScene", LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return PagesBuilt(); }, 1200));
    auto first = MenuApp::Catalogue();
    ASSERT_TRUE(first);
    const int pageCount = Pages()->Data.Count();
    EXPECT_EQ(Pages()->GetCurrentCategoryXmlTitle(), "animals");
    // A picture was clicked on the second page after the main one; then the colouring screen.
    Pages()->ScrollTo(3);
    RunFrames(2);
    // Must come before the scene is replaced, since the position is read from the live adapter.
    Pages()->SaveMainScrollPosition();
    const double saved = MenuSessionData::mainScrollPosition;
    GameSessionData::wasMenuLoaded = true;

    SceneManager::LoadScene("MenuScene", LoadSceneMode::Single);
    RunFrames(1);
    // Built pages alone don't prove a reload; the catalogue must also differ from the one held
    // since the first visit.
    ASSERT_TRUE(RunUntil([&] { return PagesBuilt() && MenuApp::Catalogue() != first; }, 1200));
    RunFrames(3);
    EXPECT_EQ(Pages()->Data.Count(), pageCount);
    EXPECT_NEAR(Pages()->GetNormalizedPosition(), saved, 1e-6);
    // Index 3 is the page scrolled to before leaving, so the title check catches a position
    // restored without its category.
    EXPECT_EQ(Pages()->GetCurrentCategoryXmlTitle(), Pages()->Data[3].title);
}

}  // namespace
