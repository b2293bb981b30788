// The gallery's community page against tintora-server: the list downloaded once per visit and
// kept with the page, thumbnails through the on-device cache, the download button after a
// failure, a tap that opens the publication's picture, and the likes of the user's own
// published cells.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <set>
#include <thread>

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
#include "app/menu/dialogs/CommunityDialog.hpp"
#include "app/menu/Profile/ProfileAvatarSelector.hpp"
#include "app/menu/Profile/ProfileButton.hpp"
#include "app/menu/Profile/ProfileManager.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/menu/Profile/PublicationsList.hpp"
#include "app/menu/Profile/SimpleItemCell.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "app/menu/dialogs/MenuDialogsManager.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/PublishedItem.hpp"
#include "app/remote/UploadedItem.hpp"
#include "app/common/CommunityImageNotification.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Digest.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "tests/app/road/RoadTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Dialogs::CommunityDialog;
using Tintora::Remote::CommunityEndpoint;
using Tintora::Utils::GameSessionData;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

// The id of another user. It differs from the one SetUp stores for the player, so a publication
// under it must never be marked as the player's own.
const std::string kOther = "0b9c2d7e-aaaa-4bbb-8ccc-000000000001";

// Every test gets its own server, the shipped catalogue and content, and a loader the menu
// downloads through. Publish fills the server, and Open builds the menu and scrolls to a page;
// what is published in between decides what the first download finds. Because requests are
// answered outside the frame loop, results are awaited with RunUntil and not after a fixed number
// of frames.
class MenuCommunity : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The endpoint's settings are global, so they are put back to their defaults before this
        // test's host is set, and again in TearDown.
        CommunityEndpoint::Reset();
        server = std::make_unique<RoadTest::ServerChild>(data->path() + "/server");
        ASSERT_GT(server->port, 0);
        // The port is known only once the server runs, and the host has to be set before the menu
        // makes its first request.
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
        // The player's id. It differs from kOther in its last digit alone, so a comparison of only
        // the beginning would mix the two users up.
        Prefs::SetString("UserID", "0b9c2d7e-aaaa-4bbb-8ccc-00000000000a");
    }
    // The menu and its objects go first and the server last, so nothing in the menu is torn down
    // after the server it talks to.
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

    // Uploads one picture the way a client does: a multipart post whose file name is the user's id
    // and whose key is the MD5 of the write key. Each like is a post of its own, so likes = 3
    // sends three further requests. The shade makes the thumbnails differ.
    void Publish(const std::string& picId, const std::string& user, uint8_t shade, int likes = 0) {
        httplib::Client client("127.0.0.1", server->port);
        httplib::MultipartFormDataItems items = {
            {"myimage", MenuTest::SolidPng(shade, 80, 200, 8), user + ".png", "image/png"},
            {"secret_key", Md5Hex(CommunityEndpoint::Settings().writeKey), "", ""},
            {"picture_id", picId, "", ""},
        };
        auto r = client.Post("/community/uploader/", items);
        // The result is empty when there was no answer at all, so it has to be tested before its
        // status or body is read.
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
        // The body of the answer is the address of the publication. The next Publish overwrites
        // it, so a test that needs two addresses copies the first.
        lastUrl = r->body;
        for (int i = 0; i < likes; ++i) {
            httplib::MultipartFormDataItems like = {
                {"likeimage", "", user, "text/txt"},
                {"secret_key", Md5Hex(CommunityEndpoint::Settings().writeKey), "", ""},
                {"picture_id", picId, "", ""},
            };
            ASSERT_TRUE(client.Post("/community/uploader/liker.php", like));
        }
    }

    // Page 0 is the user's own pictures, page 1 the community. The pages exist only after the
    // first pass, hence the frames before the scroll; the frames after it let the new page make
    // its cells.
    void Open(int page = 1) {
        BuildMenu();
        RunFrames(2, true);
        RaiseFirstPass();
        RunFrames(3, true);
        pages = FindObjectOfType<CategoriesGridAdapter>();
        pages->ScrollTo(page);
        RunFrames(3, true);
    }
    // Null until the dialogs manager exists, so callers check the pointer before using it.
    Tintora::Dialogs::CommunityDialog* Dialog() {
        MenuDialogsManager* holder = MenuDialogsManager::Instance.get();
        return holder ? holder->communityDialog.get() : nullptr;
    }
    // Looked up on each call because the current page, and with it the grid, changes with
    // scrolling.
    CategoryGridAdapter* Grid() { return pages->GetCurrentCategoryVH()->CategoryGridAdapter; }
    // Returns a reference and so cannot report a missing page by null; it throws instead, which
    // fails the test at that point.
    Tintora::Struct::Vindel::Category& CommunityCategory() {
        for (auto& c : catalogue->categories)
            if (c->categoryTitle == "community") return *c;
        throw std::runtime_error("no community page");
    }
    // A cell without a views holder counts as not shown, and so does one that displays the error
    // picture.
    bool AllThumbnailsShown() {
        CategoryGridAdapter* grid = Grid();
        for (int i = 0; i < grid->GetCellsCount(); ++i) {
            ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i);
            if (!cell || !cell->previewImage->texture() || cell->previewImage->showsError()) return false;
        }
        // An empty grid is not a success; otherwise a wait would end before the list has even
        // arrived.
        return grid->GetCellsCount() > 0;
    }

    std::unique_ptr<RoadTest::ServerChild> server;
    std::string lastUrl;  // what the server answered the last upload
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
    // Four publications were sent, but the one without a picture in the catalogue is left out, so
    // three cells are expected.
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 3; }, 600, true));
    ASSERT_TRUE(RunUntil([&] { return AllThumbnailsShown(); }, 600, true));
    RunFrames(120, true);
    SavePng(Shot(), "menu_phone_community_list.png");

    int ownMarks = 0;
    for (int i = 0; i < 3; ++i) {
        ImageCellVH* cell = Grid()->GetCellViewsHolderIfVisible(i);
        const ImageCellModel& m = Grid()->data[static_cast<size_t>(i)];
        EXPECT_TRUE(m.isCommunity);
        // The mark depends on who published: of the three, only the butterfly was uploaded under
        // the player's id.
        EXPECT_EQ(cell->yourArtIcon->activeSelf(), m.picName == "butterfly_color") << m.picName;
        ownMarks += cell->yourArtIcon->activeSelf();
        EXPECT_FALSE(cell->adIcon->activeSelf()) << "community cells carry no ad mark";
        if (m.picName == "fox_color") {
            // The likes come from the server and the type from the catalogue. The fox is a picture
            // locked behind an ad, yet its community cell shows no ad icon.
            EXPECT_EQ(m.likes, 3);
            EXPECT_EQ(m.picType, Tintora::Struct::ItemType::Ads);
        }
        // The cache path is made of category and picture name, such as 1_fox_color, plus the file
        // name of the publication.
        const std::string cached = Pathes::GetPathToCachedCommunityImage(std::to_string(m.categoryId) + "_" + m.picName,
                                                                         m.GetCommunityFileName(false));
        // Awaited, as the file may reach the disk later than the thumbnail reaches the screen.
        EXPECT_TRUE(RunUntil([&] { return fs::exists(cached); }, 120)) << cached;
    }
    EXPECT_EQ(ownMarks, 1);

    // Leaving the page and coming back rebuilds its cells from the list kept with the page,
    // the thumbnails from the cache: the server may be gone meanwhile.
    auto kept = CommunityCategory().communityData;
    ASSERT_TRUE(kept);
    // With the server gone, anything shown from here on can only come from memory or from the disk
    // cache.
    server.reset();
    pages->ScrollTo(2);
    RunFrames(5, true);
    pages->ScrollTo(1);
    RunFrames(3, true);
    // The list must be the same object and not an equal one fetched again, and the loader must
    // have no request waiting.
    EXPECT_EQ(CommunityCategory().communityData, kept);
    EXPECT_EQ(loader->pendingCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 3 && AllThumbnailsShown(); }, 300, true));
}

TEST_F(MenuCommunity, AFailedDownloadOffersTheDownloadButtonWhichFetchesAgain) {
    // Goes to the real server before the host is changed, so the retry later has something to
    // find.
    Publish("1_fox_color", kOther, 200);
    // Nothing is expected to answer on this port, so the download made on opening the page fails.
    CommunityEndpoint::SetDefaultHost("http://127.0.0.1:9");
    Open();
    CategoryVH* vh = pages->GetCurrentCategoryVH();
    // The button is tested for null before its object is asked for, because this runs on every
    // step of the wait.
    ASSERT_TRUE(RunUntil([&] { return vh->DownloadButton && vh->DownloadButton->gameObject()->activeSelf(); }, 600));
    EXPECT_TRUE(Grid()->noPicturesIcon->activeSelf());
    // This flag tells a failed download from a server that has no publications; both leave the
    // grid empty.
    EXPECT_TRUE(CommunityCategory().needTryDownloadCommunityDataAgain);
    EXPECT_EQ(Grid()->GetCellsCount(), 0);
    // The button is active at once but fades in, so the frames have to pass before its alpha can
    // be 1.
    RunFrames(100, true);
    EXPECT_FLOAT_EQ(vh->DownloadButtonCanvasGroup->alpha, 1.0f);
    SavePng(Shot(), "menu_phone_community_failed.png");

    CommunityEndpoint::SetDefaultHost(Host());
    vh->DownloadButton->onClick.Raise();
    // Hidden on the click itself, before any answer, so a second tap cannot start another
    // download.
    EXPECT_FALSE(vh->DownloadButton->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 1; }, 600));
    EXPECT_FALSE(Grid()->noPicturesIcon->activeSelf());
}

TEST_F(MenuCommunity, RefreshingThePageFetchesANewList) {
    Publish("1_fox_color", kOther, 200);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 1; }, 600));
    auto first = CommunityCategory().communityData;
    // Published after the list was fetched: one cell then means the kept list, two cells a fresh
    // one.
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
    // The old list goes at once and not when the answer arrives, so in the meantime the page has
    // no list.
    EXPECT_FALSE(CommunityCategory().communityData);
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 2; }, 600));
    EXPECT_NE(CommunityCategory().communityData, first);
}

TEST_F(MenuCommunity, ATapOpensTheCommunityDialogWhoseColourButtonOpensThePicture) {
    Publish("1_butterfly_color", kOther, 90);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 1; }, 600));
    // The grid holds a single publication, so cell 0 is the butterfly.
    Grid()->GetCellViewsHolderIfVisible(0)->button->onClick.Raise();
    CommunityDialog* dialog = Dialog();
    ASSERT_TRUE(dialog->isActive);
    EXPECT_EQ(GameSessionData::Item, nullptr) << "the picture waits for the colour button";
    dialog->coloringButton->onClick.Raise();
    ASSERT_TRUE(RunUntil([] { return GameSessionData::Item != nullptr; }, 120));
    EXPECT_EQ(GameSessionData::Item->itemName, "butterfly_color");
    // The collection and the picture name are the two halves of the published id
    // 1_butterfly_color.
    EXPECT_EQ(GameSessionData::CollectionId, 1);
    EXPECT_EQ(GameSessionData::place, "community");
    // The dialog closes itself once its button has opened the picture.
    EXPECT_FALSE(dialog->isActive);
}

TEST_F(MenuCommunity, APublishedCellShowsTheServersLikesAndPointsAtNewOnes) {
    const std::string me = GameSessionData::UserId();
    Publish("1_panda_color", me, 30, 5);
    // Progress is what places a picture on the user's own page; the published test below makes its
    // cell ask for likes.
    catalogue->SetFreeModeProgressItem(1, "panda_color", 70);
    MenuApp::SetPublishedTest([](int, const std::string& name) { return name == "panda_color"; });
    // The count seen last is stored under the picture name followed by LikesCount. With 2 stored
    // and 5 on the server there are new likes to point at.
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
    // The server's count replaces the stored one, so the same five likes would not count as new
    // the next time.
    EXPECT_EQ(Prefs::GetInt("panda_colorLikesCount", 0), 5);
    EXPECT_EQ(raised, 1);
    RunFrames(100, true);
    SavePng(Shot(), "menu_phone_my_new_likes.png");
    // The event is global and would outlive the local counter its handler refers to, so the
    // handler is taken off before the test ends.
    Tintora::GlobalEvents::OnNewLikesDetected.Unsubscribe(sub);
}

// The community dialog of the gallery: the publication a cell stands for first, the other
// versions after it, likes through the real server.
class MenuCommunityDialog : public MenuCommunity {
protected:
    // Keeps the record of rated publications in a plain set, so a test can look into it. Both
    // functions build the same key, the picture id, a slash and the user; if they differed, a
    // rated publication would never be recognised.
    void SetUp() override {
        MenuCommunity::SetUp();
        Tintora::Remote::CommunityRecords::wasRated = [this](const std::string& id, const std::string& name) {
            return rated.count(id + "/" + name) > 0;
        };
        Tintora::Remote::CommunityRecords::addRatedImage = [this](const std::string& id, const std::string& name) {
            rated.insert(id + "/" + name);
        };
    }
    // The record functions hold a pointer to this fixture, so they are removed before anything
    // else is taken down.
    void TearDown() override {
        Tintora::Remote::CommunityRecords::Clear();
        MenuCommunity::TearDown();
    }
    // Opens the dialog on the community cell of `picName`.
    CommunityDialog* OpenCell(const std::string& picName, size_t cells) {
        // Uses EXPECT because an ASSERT cannot return from a function that gives back a value. The
        // pointer can thus be null after a failure, and callers assert it before going on.
        Open();
        EXPECT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == static_cast<int>(cells); }, 600));
        for (int i = 0; i < Grid()->GetCellsCount(); ++i)
            if (Grid()->data[static_cast<size_t>(i)].picName == picName) {
                // Taps the first cell with that name. When several users published the same
                // picture, the order of the grid decides whose publication becomes the primary
                // one.
                Grid()->GetCellViewsHolderIfVisible(i)->button->onClick.Raise();
                break;
            }
        CommunityDialog* dialog = Dialog();
        EXPECT_TRUE(dialog && dialog->isActive);
        return dialog;
    }
    // Asks the server itself and not the dialog. The answer holds likes, a bar and dislikes, so
    // 3|0 means three likes and no dislikes. Reading needs the read key, while uploads use the
    // write key.
    std::string LikesOnServer(const std::string& picId, const std::string& user) {
        httplib::Client client("127.0.0.1", server->port);
        auto r = client.Get("/community/uploader/liker.php?pic_id=" + picId + "&file_name=" + user +
                            "&secret_key=" + Md5Hex(CommunityEndpoint::Settings().readKey));
        return r && r->status == 200 ? r->body : std::string("no answer");
    }
    Tintora::Common::CommunityImageNotification* Toast(CommunityDialog* d) { return d->communityNotification.get(); }
    // A pull of the row past its start and back.
    void Pull(CommunityDialog* d) {
        // Moving the row far past its start arms the refresh, and bringing it back lets it go. The
        // handler is called after each move, as it has to see both positions.
        UI::RectTransform* row = d->itemsParent.get();
        row->SetAnchoredPosition({2000, row->anchoredPosition().y});
        d->OnScrollValueChanged();
        row->SetAnchoredPosition({0, row->anchoredPosition().y});
        d->OnScrollValueChanged();
    }

    std::set<std::string> rated;
};

TEST_F(MenuCommunityDialog, ThePrimaryPublicationComesFirstAndOnlyOnce) {
    const std::string third = "0b9c2d7e-aaaa-4bbb-8ccc-000000000003";
    Publish("1_butterfly_color", kOther, 90, 4);
    Publish("1_butterfly_color", third, 160, 1);
    Publish("1_butterfly_color", GameSessionData::UserId(), 30);
    // The page shows one cell per publication; the other versions come with the dialog.
    CommunityDialog* dialog = OpenCell("butterfly_color", 3);
    ASSERT_TRUE(dialog);
    // Read from the dialog and not assumed, since any of the three publications may have been the
    // first cell.
    const std::string primary = dialog->primaryItemModel.GetCommunityFileName(true);
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    auto items = dialog->Items();
    ASSERT_EQ(items.size(), 3u) << "the primary publication is not shown twice";
    EXPECT_TRUE(items[0]->isPrimaryItem);
    EXPECT_EQ(items[0]->GetFileName(true), primary);
    // The set drops repeats, so its size equals the number of items only when no publication
    // appears twice.
    std::set<std::string> names;
    int badges = 0;
    for (auto* item : items) {
        names.insert(item->GetFileName(true));
        badges += item->yourArtBadge->activeSelf();
        // The badge is checked on each item and not merely counted, so a badge on the wrong
        // publication fails as well.
        EXPECT_EQ(item->yourArtBadge->activeSelf(), item->GetFileName(true) == GameSessionData::UserId());
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(badges, 1);
    // Exactly the item shown large carries the mark.
    auto marked = [&] {
        // Collects every item whose mark is on. Comparing the result with a list of one checks at
        // once which item is marked and that no other is.
        std::vector<Tintora::Remote::UploadedItem*> out;
        for (auto* item : dialog->Items()) {
            GameObject* mark = CommunityDialog::SelectionMarkOf(item);
            EXPECT_TRUE(mark) << "every item has a mark";
            if (mark && mark->activeSelf()) out.push_back(item);
        }
        return out;
    };
    EXPECT_EQ(marked(), std::vector<Tintora::Remote::UploadedItem*>{items[0]});
    EXPECT_EQ(dialog->likesText->text(), std::to_string(dialog->primaryItemModel.likes));
    EXPECT_EQ(dialog->dislikesText->text(), "0");
    // The large picture is covered by an overlay while it loads; the overlay has faded and a
    // texture is set once it is ready.
    ASSERT_TRUE(
        RunUntil([&] { return dialog->overlayImage->color().a < 0.01f && dialog->mainImage->texture(); }, 600, true));

    // Another version shown large takes the counts with it.
    Tintora::Remote::UploadedItem* other = nullptr;
    for (auto* item : items)
        if (item->GetFileName(true) == kOther) other = item;
    // This may be the primary item itself, if its cell was the one tapped; the checks below hold
    // either way.
    ASSERT_TRUE(other);
    other->button->onClick.Raise();
    EXPECT_EQ(dialog->currentItem.get(), other);
    EXPECT_EQ(marked(), std::vector<Tintora::Remote::UploadedItem*>{other});
    // The four likes given to kOther's publication, whatever count the primary one showed before.
    EXPECT_EQ(dialog->likesText->text(), "4");
    // The mark goes with the item shown large.
    items[2]->button->onClick.Raise();
    EXPECT_EQ(marked(), std::vector<Tintora::Remote::UploadedItem*>{items[2]});
    items[1]->button->onClick.Raise();
    EXPECT_EQ(marked(), std::vector<Tintora::Remote::UploadedItem*>{items[1]});
    ASSERT_TRUE(RunUntil([&] { return dialog->overlayImage->color().a < 0.01f; }, 600, true));
    RunFrames(60, true);
    SavePng(Shot(), "menu_phone_community_dialog.png");
    // A pull rebuilds the row: the primary item is shown large and marked again.
    Pull(dialog);
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    ASSERT_EQ(dialog->Items().size(), 3u);
    // The row has been built anew, so the earlier pointers in items no longer stand for what is
    // shown; the list is asked for again.
    EXPECT_EQ(marked(), std::vector<Tintora::Remote::UploadedItem*>{dialog->Items()[0]});

    // Closing empties the row and shows no counts.
    dialog->CloseDialog();
    RunFrames(5);
    EXPECT_TRUE(dialog->Items().empty());
    // An en dash and not 0: with no publication shown there is no count, whereas 0 would claim
    // that nobody liked it.
    EXPECT_EQ(dialog->likesText->text(), "\u2013");
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, CommunityDialog::kDimmed);
}

TEST_F(MenuCommunityDialog, TheClosedDialogIsReadyToDrawBeforeItsFirstOpening) {
    Publish("1_butterfly_color", kOther, 90, 4);
    Open();
    CommunityDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->isActive);
    // Warmed up once while the menu was running its first frames, although nobody has opened the
    // dialog.
    EXPECT_EQ(dialog->warmUps(), 1);
    UI::Text* title = nullptr;
    // The argument includes inactive objects; without it the texts of the closed dialog would not
    // be found.
    for (UI::Text* t : dialog->gameObject()->GetComponentsInChildren<UI::Text>(true))
        if (t->gameObject()->name() == "Title") title = t;
    ASSERT_TRUE(title);
    EXPECT_EQ(title->layoutCount(), 1) << "laid out while closed";
    // The mesh version rises with each rebuild, so an unchanged number after opening proves that
    // the title was not built again.
    const unsigned built = title->meshVersion();
    // Made at the layout it opens with: the opening frame draws what is there.
    dialog->OpenDialogFromProfile(lastUrl, 4, 0);
    RunFrames(2, true);
    // Two frames have drawn the open dialog by now and the title still uses the mesh made while it
    // was closed.
    EXPECT_EQ(title->meshVersion(), built);
    EXPECT_EQ(title->layoutCount(), 1);
    // Open, it is left alone.
    dialog->WarmUp();
    // The call on an open dialog does nothing, so the counter stays where it was.
    EXPECT_EQ(dialog->warmUps(), 1);
    dialog->CloseDialog();
}

TEST_F(MenuCommunityDialog, ALongListFillsTheRowOverAFewFrames) {
    Publish("1_butterfly_color", kOther, 90);
    CommunityDialog* dialog = OpenCell("butterfly_color", 1);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    // tintora-server answers ten versions at most; a longer list comes from a stand-in here.
    const std::string base = lastUrl.substr(0, lastUrl.rfind('/') + 1);
    std::string body = R"({"files":[)";
    // Thirty users numbered 100 to 129, padded to twelve digits to keep the form of a user id; the
    // first one ends in 000000000100. The addresses share the folder of the real upload, so they
    // count as versions of the same picture.
    for (int i = 0; i < 30; ++i) {
        char user[64];
        std::snprintf(user, sizeof user, "0b9c2d7e-aaaa-4bbb-8ccc-%012d", 100 + i);
        body += std::string(i ? "," : "") + R"({"url":")" + base + user + R"(.png","likes":"1","dislikes":"0"})";
    }
    // The primary publication is put last in the list. The dialog has it in the row already and
    // must recognise it there, so 31 entries still give 31 items and not 32.
    body += R"(,{"url":")" + lastUrl + R"(","likes":"0","dislikes":"0"}]})";
    httplib::Server list;
    list.Get("/community/uploader/",
             [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    // Binding before the thread starts makes the port known here, in time for the host to be set.
    const int port = list.bind_to_any_port("127.0.0.1");
    // The thread uses the local server and, through its handler, the local body, so it has to be
    // joined before either goes out of scope.
    std::thread serving([&] { list.listen_after_bind(); });
    CommunityEndpoint::SetDefaultHost("http://127.0.0.1:" + std::to_string(port));
    dialog->RefreshItems();
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    // In the frame of the answer the row holds the primary item and one portion of the others;
    // each later frame adds another portion.
    EXPECT_EQ(dialog->Items().size(), 1 + CommunityDialog::kItemsPerFrame) << "the rest follows";
    RunFrames(3);
    auto items = dialog->Items();
    ASSERT_EQ(items.size(), 31u) << "the primary once, the thirty others";
    std::set<std::string> names;
    for (auto* item : items) names.insert(item->GetFileName(true));
    EXPECT_EQ(names.size(), 31u);
    // Closing while the row fills stops it.
    dialog->RefreshItems();
    // The answer has just arrived, so the row is only partly filled when the dialog closes. The
    // frames after that would reveal any portion still being added.
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    dialog->CloseDialog();
    RunFrames(3);
    EXPECT_TRUE(dialog->Items().empty());
    // Stopping makes the listening call return, which lets the join finish. A thread that is
    // destroyed while still joinable ends the whole program.
    list.stop();
    serving.join();
    CommunityEndpoint::SetDefaultHost(Host());
}

TEST_F(MenuCommunityDialog, ALikeCountsAtOnceReachesTheServerAndSurvivesAPullToRefresh) {
    // The server starts with two likes, so 3 further on always means exactly one more.
    Publish("1_butterfly_color", kOther, 90, 2);
    CommunityDialog* dialog = OpenCell("butterfly_color", 1);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, 1.0f);
    EXPECT_EQ(dialog->likesText->text(), "2");
    dialog->likeButton->onClick.Raise();
    // Raised from 2 to 3 on the tap itself, before the request has been answered.
    EXPECT_EQ(dialog->likesText->text(), "3");
    EXPECT_EQ(Toast(dialog)->shownTerm(), "Coloring/Notif/Like");
    EXPECT_FALSE(dialog->likeButton->interactable()) << "until the server answers";
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, CommunityDialog::kDimmed);
    // The model is raised along with the text, because the row is rebuilt from the model on a
    // refresh.
    EXPECT_EQ(dialog->primaryItemModel.likes, 3);
    // The button comes back once the server has answered, so from here on the server's count and
    // the record of rated pictures can be read.
    ASSERT_TRUE(RunUntil([&] { return dialog->likeButton->interactable(); }, 600));
    EXPECT_EQ(LikesOnServer("1_butterfly_color", kOther), "3|0");
    EXPECT_EQ(rated.count("1_butterfly_color/" + kOther), 1u);

    // A second like is refused without a request.
    Toast(dialog)->StopShow();
    // The button looks dimmed but still takes taps; that is how the user gets told that the
    // picture was rated before.
    dialog->likeButton->onClick.Raise();
    EXPECT_EQ(Toast(dialog)->shownTerm(), "Coloring/Notif/AlreadyRate");
    EXPECT_EQ(dialog->likesText->text(), "3");

    // A pull that stays short of the threshold only shows the icon.
    UI::RectTransform* row = dialog->itemsParent.get();
    // A shift of 10 makes the icon visible but does not arm the refresh, so letting go leaves the
    // row as it was.
    row->SetAnchoredPosition({10, 0});
    dialog->OnScrollValueChanged();
    EXPECT_GT(dialog->refreshIcon->alpha, 0.0f);
    EXPECT_FALSE(dialog->needRefreshCommunity);
    row->SetAnchoredPosition({0, 0});
    dialog->OnScrollValueChanged();
    EXPECT_EQ(dialog->Items().size(), 1u);

    Pull(dialog);
    // The flag falls back as soon as the pull is let go, which makes it fit for waiting on the new
    // answer.
    EXPECT_FALSE(dialog->listAnswered()) << "a refresh asks the server again";
    RunFrames(2);
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    auto items = dialog->Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->likes, 3) << "the rebuilt primary item keeps the raised count";
    EXPECT_EQ(dialog->likesText->text(), "3");
    // Rebuilding the row asks the rated record again, so the dimming survives the refresh.
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, CommunityDialog::kDimmed) << "rated before";
}

TEST_F(MenuCommunityDialog, AFailedLikeKeepsTheCountAndLetsTheUserTryAgain) {
    Publish("1_butterfly_color", kOther, 90, 1);
    CommunityDialog* dialog = OpenCell("butterfly_color", 1);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }, 600));
    // Changed only after the list has been answered, so that the like alone meets a dead address.
    CommunityEndpoint::SetDefaultHost("http://127.0.0.1:9");
    dialog->RateImage(true);
    EXPECT_EQ(dialog->likesText->text(), "2");
    // The button is released after a failure too; otherwise one lost request would lock it.
    ASSERT_TRUE(RunUntil([&] { return dialog->likeButton->interactable(); }, 600));
    EXPECT_EQ(dialog->likesText->text(), "2") << "the count the user saw stays";
    // A like is recorded only when the server has taken it. Recorded earlier, it would have the
    // next attempt refused as already rated.
    EXPECT_TRUE(rated.empty()) << "nothing recorded, so the user may rate again";
    CommunityEndpoint::SetDefaultHost(Host());
    Toast(dialog)->StopShow();
    dialog->RateImage(true);
    EXPECT_EQ(Toast(dialog)->shownTerm(), "Coloring/Notif/Like");
    ASSERT_TRUE(RunUntil([&] { return dialog->likeButton->interactable(); }, 600));
    // The one like from Publish plus the one that got through make 2; the failed attempt left
    // nothing on the server.
    EXPECT_EQ(LikesOnServer("1_butterfly_color", kOther), "2|0");
}

TEST_F(MenuCommunityDialog, TheUsersOwnArtShowsADimmedLikeThatOnlyTestingRates) {
    const std::string me = GameSessionData::UserId();
    Publish("1_butterfly_color", me, 40);
    CommunityDialog* dialog = OpenCell("butterfly_color", 1);
    ASSERT_TRUE(dialog);
    // Dimmed from the opening on, because the publication carries the player's own id and not
    // because it was rated.
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, CommunityDialog::kDimmed);
    EXPECT_TRUE(dialog->Items()[0]->yourArtBadge->activeSelf());
    dialog->likeButton->onClick.Raise();
    EXPECT_EQ(Toast(dialog)->shownTerm(), "Coloring/Notif/CantLikeYourArt");
    EXPECT_EQ(dialog->likesText->text(), "0");
    // Gives a request sent by mistake the time to arrive before the server is asked.
    RunFrames(30);
    EXPECT_EQ(LikesOnServer("1_butterfly_color", me), "0|0");

    // The menu was given a pointer to this config, so the change takes effect at the next tap
    // without reopening the dialog.
    config.isTesting = true;
    Toast(dialog)->StopShow();
    dialog->likeButton->onClick.Raise();
    EXPECT_EQ(dialog->likesText->text(), "1");
    ASSERT_TRUE(RunUntil([&] { return dialog->likeButton->interactable(); }, 600));
    // With testing on, the same tap on the same publication goes through to the server and raises
    // its count to 1.
    EXPECT_EQ(LikesOnServer("1_butterfly_color", me), "1|0");
}

TEST_F(MenuCommunityDialog, AnAdLockedPictureShowsTheAdIcon) {
    Publish("1_fox_color", kOther, 200, 3);
    CommunityDialog* dialog = OpenCell("fox_color", 1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->primaryItemModel.picType, Tintora::Struct::ItemType::Ads);
    EXPECT_TRUE(dialog->adIcon->activeSelf());
    dialog->CloseDialog();
    RunFrames(5);
    Publish("1_butterfly_color", kOther, 90);
    // The butterfly was published after the page had its list, so the list has to be fetched again
    // before its cell can exist.
    pages->OnRefreshCommunityButtonClick();
    ASSERT_TRUE(RunUntil([&] { return Grid()->GetCellsCount() == 2; }, 600));
    // The order of the two cells is not relied on; the name picks the one to tap.
    for (int i = 0; i < 2; ++i)
        if (Grid()->data[static_cast<size_t>(i)].picName == "butterfly_color")
            Grid()->GetCellViewsHolderIfVisible(i)->button->onClick.Raise();
    // The dialog object is the same as before, so the icon has to be set at each opening, or the
    // fox's mark would still be there.
    EXPECT_FALSE(dialog->adIcon->activeSelf());
}

TEST_F(MenuCommunityDialog, FromTheProfileTheColourButtonOpensOnlyPicturesOfTheCatalogue) {
    const std::string me = GameSessionData::UserId();
    Publish("1_butterfly_color", me, 40);
    // Copied because the next Publish overwrites lastUrl.
    const std::string butterfly = lastUrl;
    Publish("77_nothing_color", me, 10);
    const std::string nothing = lastUrl;
    Open();
    CommunityDialog* dialog = Dialog();
    // An address the catalogue knows nothing of: the dialog says so and stays.
    dialog->OpenDialogFromProfile(nothing, 0, 0);
    EXPECT_TRUE(dialog->openedFromProfile());
    dialog->coloringButton->onClick.Raise();
    EXPECT_EQ(Toast(dialog)->shownTerm(), "Dialogs/Community/PictureNotAvailable");
    EXPECT_TRUE(dialog->isActive);
    // Opening a picture takes some frames, so a few pass before the check that none was opened.
    RunFrames(30);
    EXPECT_EQ(GameSessionData::Item, nullptr);

    Toast(dialog)->StopShow();
    // The dialog is still open from the unknown address and takes the new publication without
    // being closed. The likes come from the argument: 5 is shown although the server has none for
    // it.
    dialog->OpenDialogFromProfile(butterfly, 5, 0);
    EXPECT_EQ(dialog->likesText->text(), "5");
    EXPECT_FALSE(dialog->adIcon->activeSelf());
    dialog->coloringButton->onClick.Raise();
    ASSERT_TRUE(RunUntil([] { return GameSessionData::Item != nullptr; }, 300));
    EXPECT_EQ(GameSessionData::Item->itemName, "butterfly_color");
    // The place records the way in: the same button gives community when the dialog was opened
    // from a cell of the page.
    EXPECT_EQ(GameSessionData::place, "my_publications");
}

// The profile panel of the menu against the same server: publications in batches, the likes
// total, renaming, the avatar and the my-gallery page.
class MenuProfile : public MenuCommunity {
protected:
    // The menu asks this function for the published images and gets what the vector holds at that
    // time, so a test fills it before opening the menu.
    void SetUp() override {
        MenuCommunity::SetUp();
        MenuApp::SetPublishedImages([this] { return published; });
    }
    // The argument includes inactive objects, since the panel may be closed when it is looked up.
    ProfileManager* Profile() { return FindObjectOfType<ProfileManager>(true); }
    // The profile is a panel over the menu, so the menu is opened first. A failed ASSERT leaves
    // only this helper.
    void OpenProfile() {
        Open(2);
        ProfileManager* p = Profile();
        ASSERT_TRUE(p);
        p->OpenProfile();
        RunFrames(2);
    }
    // Position 0 is the bottom of the list. The change event is raised by hand, because that is
    // what makes the list add its next batch.
    void ScrollToBottom(PublicationsList* list) {
        list->scroll->SetVerticalNormalizedPosition(0.0f);
        list->scroll->onValueChanged.Raise({0, 0});
        RunFrames(1);
    }
    std::vector<Tintora::PublishedImage> published;
};

TEST_F(MenuProfile, PublicationsComeInBatchesOfTenAndReopeningStartsAgain) {
    const std::string me = GameSessionData::UserId();
    Publish("1_butterfly_color", me, 40, 2);
    // The same address 25 times is enough: the list counts entries and does not merge equal ones.
    for (int i = 0; i < 25; ++i) published.push_back({lastUrl});
    OpenProfile();
    ProfileManager* profile = Profile();
    PublicationsList* list = profile->publicationsPanel.get();
    EXPECT_EQ(list->allItemsCount, 25);
    EXPECT_EQ(list->Cells().size(), 10u);
    ScrollToBottom(list);
    // Each arrival at the bottom adds ten cells while there are that many, so the sizes go 10, 20
    // and 25, the last batch being the five left over.
    EXPECT_EQ(list->Cells().size(), 20u);
    ScrollToBottom(list);
    EXPECT_EQ(list->Cells().size(), 25u);
    ScrollToBottom(list);
    EXPECT_EQ(list->Cells().size(), 25u) << "no more than there are";
    EXPECT_FALSE(list->noPicturesIcon->activeSelf());

    profile->OnTabClick(1);
    EXPECT_EQ(profile->currentPage(), 1);
    EXPECT_TRUE(profile->tabMyPublications->isActive);
    EXPECT_FALSE(profile->tabMyGallery->isActive);
    // The tab flags change on the click, but the pages still slide; the list is looked at only
    // when they have come to rest.
    ASSERT_TRUE(RunUntil([&] { return profile->horScroll->IsSettled(); }, 300));
    auto* first = list->Cells()[0];
    // Each cell fetches its own likes and thumbnail, so both are awaited.
    ASSERT_TRUE(RunUntil([&] { return first->likes == 2 && first->texture(); }, 600, true));
    RunFrames(80, true);
    SavePng(Shot(), "menu_phone_profile_publications.png");

    // A cell opens the community dialog on the publication, with its counts.
    first->button->onClick.Raise();
    CommunityDialog* dialog = Dialog();
    ASSERT_TRUE(dialog->isActive);
    EXPECT_TRUE(dialog->openedFromProfile());
    EXPECT_EQ(dialog->likesText->text(), "2");
    dialog->CloseDialog();

    profile->CloseProfile();
    RunFrames(2);
    EXPECT_FALSE(profile->isOpen());
    EXPECT_TRUE(list->Cells().empty()) << "closing cleans the cells";
    // The counter has to go back along with the cells; otherwise the next opening would go on
    // after the entries already shown and not with the first ten.
    EXPECT_EQ(list->curItemsCount, 0);
    profile->OpenProfile();
    RunFrames(1);
    EXPECT_EQ(list->Cells().size(), 10u);
}

TEST_F(MenuProfile, TheLikesTotalAddsTheServersCountsAndNeverGoesDown) {
    // The number before the bar is the likes. Text that is not a number, empty text and a number
    // too large for an int, such as 99999999999, all give 0, so one bad answer cannot spoil the
    // total.
    EXPECT_EQ(ProfileButton::ParseLikes("7|3"), 7);
    EXPECT_EQ(ProfileButton::ParseLikes("7"), 7);
    EXPECT_EQ(ProfileButton::ParseLikes("x|3"), 0);
    EXPECT_EQ(ProfileButton::ParseLikes(""), 0);
    EXPECT_EQ(ProfileButton::ParseLikes("99999999999|0"), 0);
    const std::string me = GameSessionData::UserId();
    Publish("1_butterfly_color", me, 40, 4);
    published.push_back({lastUrl});
    Publish("1_lion_color", me, 90, 3);
    published.push_back({lastUrl});
    // One whose server entry is gone counts nothing.
    published.push_back({Host() + "/community/uploader/files/1_fox_color/" + me + ".png"});
    // A stored total of 2 lies below the 4 + 3 = 7 the server reports, so it has to be raised.
    Prefs::SetInt("LikesCountKey", 2);
    Open(2);
    auto* button = FindObjectOfType<ProfileButton>();
    ASSERT_TRUE(button);
    // Done only when every published image has been asked about, the missing one included, so a
    // failed answer must not hold up the total.
    ASSERT_TRUE(RunUntil([&] { return button->isDone(); }, 600));
    EXPECT_EQ(button->serverLikes, 7);
    EXPECT_EQ(Prefs::GetInt("LikesCountKey", 0), 7);
    Profile()->OpenProfile();
    EXPECT_EQ(Profile()->likesCountText->text(), "7");
}

TEST_F(MenuProfile, AStoredTotalAboveTheServersStays) {
    const std::string me = GameSessionData::UserId();
    Publish("1_butterfly_color", me, 40, 1);
    published.push_back({lastUrl});
    Prefs::SetInt("LikesCountKey", 12);
    Open(2);
    auto* button = FindObjectOfType<ProfileButton>();
    ASSERT_TRUE(RunUntil([&] { return button->isDone(); }, 600));
    // The server reports 1 against a stored 12 and the larger number stays, so the user never sees
    // the total drop.
    EXPECT_EQ(Prefs::GetInt("LikesCountKey", 0), 12);
}

TEST_F(MenuProfile, ARenameIsStoredWhenItEndsAndClosingOrPausingEndsIt) {
    Prefs::SetString("PlayerName", "Mia");
    OpenProfile();
    ProfileManager* profile = Profile();
    UI::InputField* field = profile->playerName.get();
    EXPECT_EQ(field->text(), "Mia");
    field->ActivateInputField();
    // Activating the field starts the rename, and the text colour shows it; ending the rename
    // brings the normal colour back.
    EXPECT_TRUE(profile->isRenameActive);
    EXPECT_EQ(field->textComponent->color(), profile->colorNameTextOnRename);
    // Mixes two writing directions and has spaces at both ends, so trimming or damage to the
    // encoding would show in the stored name.
    field->SetText("  مريم Mia  ");
    EXPECT_EQ(Prefs::GetString("PlayerName", ""), "Mia") << "only when renaming ends";
    // Closing the profile ends the rename; the name is kept as typed.
    profile->CloseProfile();
    EXPECT_FALSE(profile->isRenameActive);
    EXPECT_EQ(Prefs::GetString("PlayerName", ""), "  مريم Mia  ");

    profile->OpenProfile();
    EXPECT_EQ(field->text(), "  مريم Mia  ");
    EXPECT_EQ(field->textComponent->color(), profile->colorNameText);
    field->ActivateInputField();
    // Ten thousand characters, to show that the name is not cut short on its way to the store.
    const std::string longName(10000, 'n');
    field->SetText(longName);
    // An app in the background may be ended without further notice, so the pause has to finish the
    // rename and store the name, just as closing does.
    World::Get().SendApplicationPause(true);
    EXPECT_FALSE(profile->isRenameActive);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Prefs::GetString("PlayerName", ""), longName);

    // The stored name is on disk: the next run's profile shows it.
    World::Get().SendApplicationPause(false);
    profile->CloseProfile();
    // Closing and opening the store again drops what is held in memory, so the name read
    // afterwards must have been written to disk.
    Prefs::Close();
    Prefs::Open(data->path());
    profile->OpenProfile();
    EXPECT_EQ(field->text(), longName);
}

TEST_F(MenuProfile, MyGalleryShowsTheFreeModePreviewsAndTheAvatarFallsBackOnce) {
    // Three started pictures with three different fates: the butterfly gets a good preview, the
    // lion a broken one and the fox none. All three count as started, but only the butterfly gets
    // a gallery cell.
    catalogue->SetFreeModeProgressItem(1, "butterfly_color", 40);
    catalogue->SetFreeModeProgressItem(1, "lion_color", 20);
    catalogue->SetFreeModeProgressItem(1, "fox_color", 10);
    const std::string butterfly = Pathes::GetPathToPreviewFreeMode(1, "butterfly_color");
    fs::create_directories(fs::path(butterfly).parent_path());
    AtomicWrite(butterfly, MenuTest::SolidPng(90, 160, 220, 64));
    AtomicWrite(Pathes::GetPathToPreviewFreeMode(1, "lion_color"), "not a picture");
    // fox_color has no preview at all.
    const std::string gone = data->path() + "/gone_free.png";
    // Names a file that does not exist and is set before opening, because the avatar is loaded
    // when the profile opens.
    Prefs::SetString("PathToFileAvatar", gone);
    OpenProfile();
    ProfileManager* profile = Profile();
    EXPECT_EQ(profile->GetStartedItems().size(), 3u);
    EXPECT_FALSE(profile->pictureIcon->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return profile->GalleryCells().size() == 1; }, 600));
    EXPECT_EQ(profile->GalleryCells()[0]->pathToFile(), butterfly);
    EXPECT_EQ(profile->avatarRaw->texture(), profile->defaultAvatar);
    EXPECT_TRUE(profile->avatarNote->gameObject()->activeSelf());
    // The default picture is only shown in its place; the stored path is not overwritten.
    EXPECT_EQ(Prefs::GetString("PathToFileAvatar", ""), gone) << "the choice is kept";
    RunFrames(30, true);
    SavePng(Shot(), "menu_phone_profile.png");

    profile->CloseProfile();
    // The avatar file is still missing on the second opening, so the hidden note proves that the
    // user is told once and not every time.
    profile->OpenProfile();
    EXPECT_FALSE(profile->avatarNote->gameObject()->activeSelf()) << "said once";
    profile->SetAndSaveAvatar(butterfly);
    EXPECT_NE(profile->avatarRaw->texture(), profile->defaultAvatar);
    EXPECT_EQ(Prefs::GetString("PathToFileAvatar", ""), butterfly);
    profile->CloseProfile();
    RunFrames(2);
    EXPECT_TRUE(profile->GalleryCells().empty());
    EXPECT_TRUE(profile->GetStartedItems().empty());
}

TEST_F(MenuProfile, TwoShareTapsOpenOneSheet) {
    OpenProfile();
    ProfileManager* profile = Profile();
    profile->ShareWithFriends();
    // The second tap comes in the same frame, before the first sheet can have opened; it has to be
    // ignored, and the frames after it would let a second sheet show up.
    profile->ShareWithFriends();
    RunFrames(20);
    EXPECT_EQ(profile->sharesOpened(), 1);
}

TEST_F(MenuProfile, TheAvatarPickerOffersTheStartedPicturesAndAPickIsStored) {
    OpenProfile();
    ProfileManager* profile = Profile();
    ProfileAvatarSelector* picker = profile->avatarSelector.get();
    ASSERT_TRUE(picker);
    picker->Open();
    EXPECT_TRUE(picker->noPicturesIcon->activeSelf()) << "nothing started yet";
    EXPECT_TRUE(picker->Cells().empty());
    picker->Close();
    profile->CloseProfile();

    // Progress is added while the profile is closed; opening it again gathers the started pictures
    // anew.
    catalogue->SetFreeModeProgressItem(1, "butterfly_color", 40);
    catalogue->SetFreeModeProgressItem(1, "lion_color", 20);
    const std::string lion = Pathes::GetPathToPreviewFreeMode(1, "lion_color");
    fs::create_directories(fs::path(lion).parent_path());
    // Only the lion gets a preview file. The butterfly is started as well but has no picture to
    // offer, so the picker ends up with a single cell.
    AtomicWrite(lion, MenuTest::SolidPng(230, 140, 40, 64));
    profile->OpenProfile();
    EXPECT_EQ(profile->avatarRaw->texture(), profile->defaultAvatar);
    picker->Open();
    EXPECT_FALSE(picker->noPicturesIcon->activeSelf());
    EXPECT_TRUE(picker->canvasGroup->blocksRaycasts);
    // The size is tested before cell 0 is touched, and a cell counts as ready only when it knows
    // its file.
    ASSERT_TRUE(RunUntil([&] { return picker->Cells().size() == 1 && !picker->Cells()[0]->GetPathToFile().empty(); },
                         600, true));
    RunFrames(40, true);
    SavePng(Shot(), "menu_phone_profile_avatars.png");
    picker->Cells()[0]->button->onClick.Raise();
    EXPECT_FALSE(picker->isOpen());
    // The avatar is stored as the path of the preview file, not as a copy of the picture or its
    // name.
    EXPECT_EQ(Prefs::GetString("PathToFileAvatar", ""), lion);
    EXPECT_NE(profile->avatarRaw->texture(), profile->defaultAvatar);
    // The picker counts as closed at once, but its cells are checked only after two more frames.
    RunFrames(2);
    EXPECT_TRUE(picker->Cells().empty());
}

}  // namespace
