// The gallery's community page against tintora-server: the list downloaded once per visit and
// kept with the page, thumbnails through the on-device cache, the download button after a
// failure, a tap that opens the publication's picture, and the likes of the user's own
// published cells.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "MenuTestSupport.hpp"
#include "app/core/GlobalEvents.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/RemoteImageBehaviour.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/Digest.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "tests/app/road/RoadTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Remote::CommunityEndpoint;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

const std::string kOther = "0b9c2d7e-aaaa-4bbb-8ccc-000000000001";

class MenuCommunity : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        CommunityEndpoint::Reset();
        server = std::make_unique<RoadTest::ServerChild>(data->path() + "/server");
        ASSERT_GT(server->port, 0);
        CommunityEndpoint::SetDefaultHost(Host());
        const std::string root = Pathes::ContentRoot();
        UseCatalogue({*ReadFile(root + "/my_tags.xml").bytes, *ReadFile(root + "/my_data.xml").bytes});
        UseContent(root);
        Tintora::Utils::ContentUtils::SetContentService(content.get());
        Tintora::Utils::CommonUtils::SetCatalogueSource([this] { return catalogue; });
        Tintora::Utils::CommonUtils::SetConfig(&config);
        ui = GameObject::Create("Shell")->AddComponent<Tintora::Dialogs::CommonUiManager>();
        MenuApp::SetUiManager(ui);
        Tintora::Utils::ContentUtils::SetUiManager(ui);
        loader = GameObject::Create("CommunityImagesLoader")->AddComponent<Tintora::Remote::CommunityImagesLoader>();
        MenuApp::SetCommunityLoader(loader);
        Prefs::SetString("UserID", "0b9c2d7e-aaaa-4bbb-8ccc-00000000000a");
    }
    void TearDown() override {
        Tintora::Utils::ContentUtils::SetContentService(nullptr);
        Tintora::Utils::ContentUtils::SetUiManager(nullptr);
        Tintora::Utils::CommonUtils::SetCatalogueSource(nullptr);
        Tintora::Utils::CommonUtils::SetConfig(nullptr);
        Fixture::TearDown();
        CommunityEndpoint::Reset();
        server.reset();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(server->port); }

    void Publish(const std::string& picId, const std::string& user, uint8_t shade, int likes = 0) {
        httplib::Client client("127.0.0.1", server->port);
        httplib::MultipartFormDataItems items = {
            {"myimage", MenuTest::SolidPng(shade, 80, 200, 8), user + ".png", "image/png"},
            {"secret_key", Md5Hex(CommunityEndpoint::Settings().writeKey), "", ""},
            {"picture_id", picId, "", ""},
        };
        auto r = client.Post("/community/uploader/", items);
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
        for (int i = 0; i < likes; ++i) {
            httplib::MultipartFormDataItems like = {
                {"likeimage", "", user, "text/txt"},
                {"secret_key", Md5Hex(CommunityEndpoint::Settings().writeKey), "", ""},
                {"picture_id", picId, "", ""},
            };
            ASSERT_TRUE(client.Post("/community/uploader/liker.php", like));
        }
    }

    void Open(int page = 1) {
        BuildMenu();
        RunFrames(2, true);
        RaiseFirstPass();
        RunFrames(3, true);
        pages = FindObjectOfType<CategoriesGridAdapter>();
        pages->ScrollTo(page);
        RunFrames(3, true);
    }
    CategoryGridAdapter* Grid() { return pages->GetCurrentCategoryVH()->CategoryGridAdapter; }
    Tintora::Struct::Vindel::Category& CommunityCategory() {
        for (auto& c : catalogue->categories)
            if (c->categoryTitle == "community") return *c;
        throw std::runtime_error("no community page");
    }
    bool AllThumbnailsShown() {
        CategoryGridAdapter* grid = Grid();
        for (int i = 0; i < grid->GetCellsCount(); ++i) {
            ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i);
            if (!cell || !cell->previewImage->texture() || cell->previewImage->showsError()) return false;
        }
        return grid->GetCellsCount() > 0;
    }

    std::unique_ptr<RoadTest::ServerChild> server;
    Tintora::Dialogs::CommonUiManager* ui = nullptr;
    Tintora::Remote::CommunityImagesLoader* loader = nullptr;
    CategoriesGridAdapter* pages = nullptr;
};

TEST_F(MenuCommunity, ThePageShowsTheServersPublicationsThroughTheCache) {
    Publish("1_fox_color", kOther, 200, 3);
    Publish("1_butterfly_color", GameSessionData::UserId(), 40);
    Publish("1_lion_color", kOther, 120, 1);
    Publish("77_nothing_color", kOther, 10);  // no such picture in the catalogue
    Open();
    ASSERT_EQ(pages->GetCurrentCategoryXmlTitle(), "community");
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 3; }, 600, true));
    ASSERT_TRUE(RunUntil([&] { return AllThumbnailsShown(); }, 600, true));
    RunFrames(120, true);
    SavePng(Shot(), "menu_phone_community_list.png");

    int ownMarks = 0;
    for (int i = 0; i < 3; ++i) {
        ImageCellVH* cell = Grid()->GetCellViewsHolderIfVisible(i);
        const ImageCellModel& m = Grid()->data[static_cast<size_t>(i)];
        EXPECT_TRUE(m.isCommunity);
        EXPECT_EQ(cell->yourArtIcon->activeSelf(), m.picName == "butterfly_color") << m.picName;
        ownMarks += cell->yourArtIcon->activeSelf();
        EXPECT_FALSE(cell->adIcon->activeSelf()) << "community cells carry no ad mark";
        if (m.picName == "fox_color") {
            EXPECT_EQ(m.likes, 3);
            EXPECT_EQ(m.picType, Tintora::Struct::ItemType::Ads);
        }
        const std::string cached = Pathes::GetPathToCachedCommunityImage(
            std::to_string(m.categoryId) + "_" + m.picName, m.GetCommunityFileName(false));
        EXPECT_TRUE(RunUntil([&] { return fs::exists(cached); }, 120)) << cached;
    }
    EXPECT_EQ(ownMarks, 1);

    // Leaving the page and coming back rebuilds its cells from the list kept with the page,
    // the thumbnails from the cache: the server may be gone meanwhile.
    auto kept = CommunityCategory().communityData;
    ASSERT_TRUE(kept);
    server.reset();
    pages->ScrollTo(2);
    RunFrames(5, true);
    pages->ScrollTo(1);
    RunFrames(3, true);
    EXPECT_EQ(CommunityCategory().communityData, kept);
    EXPECT_EQ(loader->pendingCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 3 && AllThumbnailsShown(); }, 300, true));
}

TEST_F(MenuCommunity, AFailedDownloadOffersTheDownloadButtonWhichFetchesAgain) {
    Publish("1_fox_color", kOther, 200);
    CommunityEndpoint::SetDefaultHost("http://127.0.0.1:9");
    Open();
    CategoryVH* vh = pages->GetCurrentCategoryVH();
    ASSERT_TRUE(RunUntil([&] { return vh->DownloadButton && vh->DownloadButton->gameObject()->activeSelf(); }, 600));
    EXPECT_TRUE(Grid()->noPicturesIcon->activeSelf());
    EXPECT_TRUE(CommunityCategory().needTryDownloadCommunityDataAgain);
    EXPECT_EQ(Grid()->GetCellsCount(), 0);
    RunFrames(100, true);
    EXPECT_FLOAT_EQ(vh->DownloadButtonCanvasGroup->alpha, 1.0f);
    SavePng(Shot(), "menu_phone_community_failed.png");

    CommunityEndpoint::SetDefaultHost(Host());
    vh->DownloadButton->onClick.Raise();
    EXPECT_FALSE(vh->DownloadButton->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 1; }, 600));
    EXPECT_FALSE(Grid()->noPicturesIcon->activeSelf());
}

TEST_F(MenuCommunity, RefreshingThePageFetchesANewList) {
    Publish("1_fox_color", kOther, 200);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 1; }, 600));
    auto first = CommunityCategory().communityData;
    Publish("1_lion_color", kOther, 120);
    // Coming back to the page keeps the list of this visit.
    pages->ScrollTo(2);
    RunFrames(5);
    pages->ScrollTo(1);
    RunFrames(5);
    EXPECT_EQ(CommunityCategory().communityData, first);
    EXPECT_EQ(Grid()->GetCellsCount(), 1);
    // A pull (or the download button) drops it and asks again.
    pages->OnRefreshCommunityButtonClick();
    EXPECT_FALSE(CommunityCategory().communityData);
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 2; }, 600));
    EXPECT_NE(CommunityCategory().communityData, first);
}

TEST_F(MenuCommunity, ATapOpensThePublicationsPicture) {
    Publish("1_butterfly_color", kOther, 90);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 1; }, 600));
    Grid()->GetCellViewsHolderIfVisible(0)->button->onClick.Raise();
    ASSERT_TRUE(RunUntil([] { return GameSessionData::Item != nullptr; }, 120));
    EXPECT_EQ(GameSessionData::Item->itemName, "butterfly_color");
    EXPECT_EQ(GameSessionData::CollectionId, 1);
    EXPECT_EQ(GameSessionData::place, "community");
}

TEST_F(MenuCommunity, APublishedCellShowsTheServersLikesAndPointsAtNewOnes) {
    const std::string me = GameSessionData::UserId();
    Publish("1_panda_color", me, 30, 5);
    catalogue->SetFreeModeProgressItem(1, "panda_color", 70);
    MenuApp::SetPublishedTest([](int, const std::string& name) { return name == "panda_color"; });
    Prefs::SetInt("panda_colorLikesCount", 2);
    int raised = 0;
    auto sub = Tintora::GlobalEvents::OnNewLikesDetected.Subscribe([&] { ++raised; });
    Open(0);
    ASSERT_EQ(pages->GetCurrentCategoryXmlTitle(), "my");
    ASSERT_EQ(Grid()->GetCellsCount(), 1);
    ImageCellVH* cell = Grid()->GetCellViewsHolderIfVisible(0);
    ASSERT_TRUE(RunUntil([&] { return cell->likesCountTMP->text() == "5"; }, 600));
    EXPECT_TRUE(cell->newLikesPointer->activeSelf());
    EXPECT_TRUE(cell->published->activeSelf());
    EXPECT_EQ(Prefs::GetInt("panda_colorLikesCount", 0), 5);
    EXPECT_EQ(raised, 1);
    RunFrames(100, true);
    SavePng(Shot(), "menu_phone_my_new_likes.png");
    Tintora::GlobalEvents::OnNewLikesDetected.Unsubscribe(sub);
}

}  // namespace
