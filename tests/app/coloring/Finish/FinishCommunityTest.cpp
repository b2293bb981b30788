// The finish screen's community parts on the colouring scene built in-process, against
// tintora-server on 127.0.0.1: publishing from the dialog (progress, the allowance, the popup
// and its video), publishing again, liking another user's version, the bubble's own road.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "FinishTestSupport.hpp"
#include "app/coloring/Finish/FinishCommunityDialog.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/Finish/MorePublicationsPopup.hpp"
#include "app/coloring/Finish/ShareToBubble.hpp"
#include "app/common/CommunityImageNotification.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/game/GameManager.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedData.hpp"
#include "app/remote/UploadedItem.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Http.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "tests/app/road/RoadTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using Tintora::Remote::CommunityEndpoint;
using Tintora::Remote::UploadedData;
using Tintora::Remote::UploadedItem;
using Tintora::Utils::GameSessionData;
namespace fs = std::filesystem;

namespace {

// Stands for somebody other than the player, so the dialog must treat this version as likeable and
// not as the player's own art.
const std::string kOther = "0b9c2d7e-aaaa-4bbb-8ccc-000000000002";

// An ad manager whose rewarded video is always watched to the end.
class WatchedAds : public Tintora::Core::AdsManager {
    ENGINE_COMPONENT(WatchedAds)
public:
    // Counts the requests, those closed early included.
    int shown = 0;
    // The next video is closed before its end.
    bool closeEarly = false;
    // Answers inside the call and through one callback at most, so a test can check the allowance
    // straight after the click, without running frames.
    void ShowRewarded(Tintora::Core::RewardedAdType type, Action onComplete, Action onClosed, Action notLoaded,
                      const std::string& place) override {
        (void)type, (void)notLoaded, (void)place;
        ++shown;
        if (closeEarly) {
            if (onClosed) onClosed();
        } else if (onComplete) {
            onComplete();
        }
    }
};

// Runs the finish screen against a real server child that starts anew for each test. Tests drive
// the dialog directly, then check the result on three sides: the widgets, the stored files and
// prefs, and the server's own answers over a separate HTTP client.
class FinishCommunity : public FinishTest::Fixture {
protected:
    // The order matters: the server must be up before its port can go into the default host, and
    // the scene must be open before the taps. The dialog exists for the tests only once the finish
    // screen has been reached.
    void SetUp() override {
        FinishTest::Fixture::SetUp();
        Prefs::Open(data.path());
        server = std::make_unique<RoadTest::ServerChild>(data.path() + "/server");
        ASSERT_GT(server->port, 0);
        Open();
        CommunityEndpoint::SetDefaultHost(Host());
        // A picture coloured well past any threshold, then Done.
        for (const ColoringSceneTest::Region& r : ColoringSceneTest::PickRegions(ColoringSceneTest::TestPicture(), 12))
            Tap(r.world);
        FinishAndWait();
        dialog = finish->communityDialog.get();
        ASSERT_NE(dialog, nullptr);
        toast = dialog->communityNotification.get();
        // The key under which the server groups versions: collection 1 with an item named "cat"
        // gives "1_cat". The helpers below send the same id, so their versions land in the list
        // the dialog asks for.
        pictureId = std::to_string(GameSessionData::CollectionId) + "_" + GameSessionData::Item->itemName;
    }
    // Network first, then the server it talks to, then the scene, and the prefs only after the
    // scene is gone. The failed-upload test has already done the first two steps; resetting the
    // empty pointer again does nothing.
    void TearDown() override {
        Http::Shutdown();
        server.reset();
        FinishTest::Fixture::TearDown();
        Prefs::Close();
        CommunityEndpoint::Reset();
    }
    // Needs a running server, as do the helpers built on Client(): after server.reset() there is
    // no port to read.
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(server->port); }
    httplib::Client Client() const { return httplib::Client("127.0.0.1", server->port); }

    // Puts a version on the server without going through the app, so no allowance is spent and
    // nothing is recorded locally. The image is the current preview, which must already be on
    // disk, and the file name carries the user. Likes are posted one at a time, so likes = 4 means
    // four requests.
    void PublishAs(const std::string& user, int likes = 0) {
        httplib::Client client = Client();
        // Uploads and likes are signed with the MD5 of the write key, while the queries below use
        // that of the read key.
        const std::string key = Md5Hex(CommunityEndpoint::Settings().writeKey);
        httplib::MultipartFormDataItems items = {
            {"myimage", *ReadFile(PreviewPath()).bytes, user + ".png", "image/png"},
            {"secret_key", key, "", ""},
            {"picture_id", pictureId, "", ""}};
        auto r = client.Post("/community/uploader/", items);
        ASSERT_TRUE(r && r->status == 200);
        for (int i = 0; i < likes; ++i) {
            httplib::MultipartFormDataItems like = {
                {"likeimage", "", user, "text/txt"}, {"secret_key", key, "", ""}, {"picture_id", pictureId, "", ""}};
            ASSERT_TRUE(client.Post("/community/uploader/liker.php", like));
        }
    }
    // The server's versions of the picture.
    UploadedData Versions() {
        httplib::Client client = Client();
        auto r = client.Get("/community/uploader/?get_by=picture_id&pic_id=" + pictureId +
                            "&secret_key=" + Md5Hex(CommunityEndpoint::Settings().readKey));
        UploadedData out;
        std::string error;
        // Without a reply the parse is skipped and the list stays empty, but the expectation
        // fails, so a test that expects no files cannot pass on a dead connection.
        EXPECT_TRUE(r && UploadedData::Parse(r->body, out, error));
        return out;
    }
    // Returns the raw body, such as "3|0" after three likes. No reply gives an empty string, which
    // matches no expected count.
    std::string LikesOnServer(const std::string& user) {
        httplib::Client client = Client();
        auto r = client.Get("/community/uploader/liker.php?pic_id=" + pictureId + "&file_name=" + user +
                            "&secret_key=" + Md5Hex(CommunityEndpoint::Settings().readKey));
        return r ? r->body : "";
    }
    static std::string PreviewPath() { return Tintora::Utils::Pathes::GetPathToCurrentPreviewFreeMode(); }
    // A missing file and an empty one both give "", which the tests read as nothing recorded.
    std::string PublishedFile() const {
        FileData f = ReadFile(data.path() + "/published_img_data.json");
        return f ? *f.bytes : "";
    }
    int Allowance() const { return Prefs::GetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 0); }

    // Replaces the real progress with a fixed number, so a threshold can be tested at exactly 49
    // or 50 whatever was coloured. Returns after the server's list has been answered, since the
    // items and the captions depend on it.
    void OpenWith(int progress) {
        dialog->progressSource = [progress] { return progress; };
        dialog->OpenDialog();
        ASSERT_TRUE(RunUntil([&] { return dialog->listAnswered(); }));
        Frames(2);
    }
    // Opens the dialog again with another progress. The toast is stopped because one still on
    // screen keeps its text, and the next check would read the old term.
    void Reopen(int progress) {
        dialog->CloseDialogInstantly();
        dialog->CloseDialog();
        Frames(10);
        OpenWith(progress);
        toast->StopShow();
    }

    std::unique_ptr<RoadTest::ServerChild> server;
    FinishCommunityDialog* dialog = nullptr;
    Tintora::Common::CommunityImageNotification* toast = nullptr;
    std::string pictureId;
};

// Both sides of the threshold: 49 is refused with a toast and the allowance stays at 2, while 50
// uploads and takes it to 1.
TEST_F(FinishCommunity, PublishingNeedsHalfTheProgressAndSpendsOnePublication) {
    Prefs::SetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 2);
    OpenWith(49);
    EXPECT_EQ(dialog->noPicturesText1->text(), "No pictures yet");
    EXPECT_TRUE(dialog->publishButton->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->likeButton->gameObject()->activeSelf());
    EXPECT_EQ(dialog->countPublicationsText->text(), "2");
    EXPECT_EQ(dialog->publishButtonText->text(), "Publish");
    dialog->PublishImage();
    EXPECT_EQ(toast->shownTerm(), "Dialogs/Community/NoPost");
    EXPECT_FALSE(dialog->isPublishing());
    // Gives an upload started by mistake time to reach the server before the list is checked.
    Frames(30);
    EXPECT_TRUE(Versions().files.empty());
    EXPECT_EQ(Allowance(), 2);

    Reopen(50);
    dialog->PublishImage();
    // The publishing state is set within the call, and the button stays locked until the upload
    // ends, so a second tap cannot start another one.
    ASSERT_TRUE(dialog->isPublishing());
    EXPECT_FALSE(dialog->publishButton->interactable());
    ASSERT_TRUE(RunUntil([&] { return !dialog->isPublishing(); }));
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/UploadSuccess");
    EXPECT_EQ(Allowance(), 1);
    EXPECT_EQ(dialog->countPublicationsText->text(), "1");
    EXPECT_TRUE(GameSessionData::imgWasPublished);
    const UploadedData versions = Versions();
    ASSERT_EQ(versions.files.size(), 1u);
    // The version is filed under the user's id, which is how the dialog later recognises the
    // player's own art.
    EXPECT_EQ(versions.files[0].GetFileName(true), GameSessionData::UserId());
    EXPECT_NE(PublishedFile().find(versions.files[0].url), std::string::npos) << PublishedFile();

    // The own art is now the first item of the list, marked, shown from the cache.
    ASSERT_EQ(dialog->items.size(), 1u);
    UploadedItem* own = dialog->items[0].get();
    EXPECT_EQ(own, dialog->currentItem.get());
    EXPECT_TRUE(own->isCommunityItem);
    EXPECT_EQ(own->likes, 0);
    EXPECT_TRUE(own->yourArtBadge->activeSelf());
    EXPECT_FALSE(dialog->noPicturesIcon->activeSelf());
    EXPECT_EQ(dialog->itemsContainer->GetChild(0), own->transform());
    // The texture arrives some frames after the item, so it has to be waited for.
    ASSERT_TRUE(RunUntil([&] { return own->texture() != nullptr; }));
    EXPECT_TRUE(fs::exists(own->CachePath()));
    // A publication that is the user's own cannot be liked.
    dialog->RateImage(true);
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/UploadSuccess") << "the toast on screen stays";
    // With the old toast gone, the same call can show its own refusal.
    toast->StopShow();
    dialog->RateImage(true);
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/CantLikeYourArt");
    // Publishing again shows the "again" caption next time.
    Reopen(50);
    EXPECT_EQ(dialog->publishButtonText->text(), "Publish again");
}

// The player's earlier version has 4 likes. Publishing again must reuse that very item and put its
// likes back to 0, and it costs one publication like the first time: 3 becomes 2.
TEST_F(FinishCommunity, PublishingAgainReusesTheEarlierItemWithNoLikes) {
    Prefs::SetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 3);
    PublishAs(GameSessionData::UserId(), 4);
    PublishAs(kOther, 1);
    OpenWith(70);
    ASSERT_EQ(dialog->items.size(), 2u);
    EXPECT_TRUE(dialog->hasPlayerItemInItems);
    UploadedItem* earlier = nullptr;
    // Found by user id, so the test does not depend on the order of the list.
    for (auto& item : dialog->items)
        if (item->GetFileName(true) == GameSessionData::UserId()) earlier = item.get();
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(earlier->likes, 4);
    EXPECT_TRUE(earlier->yourArtBadge->activeSelf());

    dialog->PublishImage();
    ASSERT_TRUE(RunUntil([&] { return !dialog->isPublishing(); }));
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/UploadSuccess");
    EXPECT_EQ(dialog->items.size(), 2u) << "no second item for the same user";
    // The same pointer as before: the item was updated in place, not replaced.
    EXPECT_EQ(dialog->currentItem.get(), earlier);
    EXPECT_EQ(earlier->likes, 0);
    EXPECT_EQ(dialog->likesText->text(), "0");
    EXPECT_EQ(Allowance(), 2);
}

// Progress 90 is well over the threshold, so only the empty allowance can stop the upload and
// bring up the popup.
TEST_F(FinishCommunity, WithNoPublicationLeftThePopupOffersAVideoForOneMore) {
    Prefs::SetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 0);
    OpenWith(90);
    dialog->PublishImage();
    auto* popup = finish->publicationsPopup.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->isPublishing());
    Frames(30);
    EXPECT_TRUE(Versions().files.empty());

    auto* ads = GameObject::Create("Ads")->AddComponent<WatchedAds>();
    // The popup asks this function for its ad manager, which puts the test's own manager in place
    // of the real one.
    popup->ads = [ads] { return static_cast<Tintora::Core::AdsManager*>(ads); };
    ads->closeEarly = true;
    popup->OnWatchRevardClick();
    Frames(10);
    EXPECT_EQ(Allowance(), 0) << "a video closed early gives nothing";
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ads->closeEarly = false;
    popup->OnWatchRevardClick();
    // Two requests, the one closed early and the one watched, but only the second pays: the
    // allowance goes from 0 to 1.
    EXPECT_EQ(ads->shown, 2);
    EXPECT_EQ(Allowance(), 1);
    EXPECT_EQ(dialog->countPublicationsText->text(), "1") << "the open dialog's counter follows";
    ASSERT_TRUE(RunUntil([&] { return !popup->gameObject()->activeSelf(); }));
    // The popup has closed itself after the reward, so it is shown again for the second video.
    popup->ShowDialog();
    popup->OnWatchRevardClick();
    EXPECT_EQ(Allowance(), 2) << "one publication per video";

    dialog->PublishImage();
    ASSERT_TRUE(RunUntil([&] { return !dialog->isPublishing(); }));
    EXPECT_EQ(Versions().files.size(), 1u);
    // Two videos gave 2, and the publication just made took one.
    EXPECT_EQ(Allowance(), 1);
}

// Starts from 2 likes by way of the server, so the single like must show as 3 both in the dialog
// and on the server, and a second attempt must change neither.
TEST_F(FinishCommunity, AnotherUsersVersionIsLikedOnce) {
    PublishAs(kOther, 2);
    OpenWith(60);
    ASSERT_EQ(dialog->items.size(), 1u);
    UploadedItem* other = dialog->items[0].get();
    ASSERT_TRUE(RunUntil([&] { return other->texture() != nullptr; }));
    // Raises the item's click event, as a tap on it would, which makes it the current item.
    other->button->onClick.Raise();
    EXPECT_EQ(dialog->currentItem.get(), other);
    EXPECT_TRUE(dialog->likeButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, 1.0f);
    EXPECT_TRUE(dialog->backToArtButton->gameObject()->activeSelf());
    EXPECT_EQ(dialog->likesText->text(), "2");
    // Waits until the large picture is loaded and the overlay over it has faded out.
    ASSERT_TRUE(RunUntil([&] { return dialog->mainTexture() && dialog->overlayImage->color().a < 0.01f; }));
    Frames(40);

    dialog->RateImage(true);
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/Like");
    // The number goes up at once, before the server has answered; the wait below is for the rating
    // to be recorded.
    EXPECT_EQ(dialog->likesText->text(), "3");
    EXPECT_FLOAT_EQ(dialog->likeButtonGroup->alpha, FinishCommunityDialog::kDimmed);
    ASSERT_TRUE(
        RunUntil([&] { return Tintora::GameManager::Instance->WasCommunityImageRatedBefore(pictureId, kOther); }));
    EXPECT_EQ(LikesOnServer(kOther), "3|0");
    // The rating is also kept on disk, under the id of the user whose version was liked.
    FileData rated = ReadFile(data.path() + "/rated_img_data.json");
    ASSERT_TRUE(rated);
    EXPECT_NE(rated.bytes->find(kOther), std::string::npos);

    toast->StopShow();
    dialog->RateImage(true);
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/AlreadyRate");
    // Time for a second like to get through, if one had been sent.
    Frames(30);
    EXPECT_EQ(LikesOnServer(kOther), "3|0");

    dialog->BackToPlayerArt();
    EXPECT_FALSE(dialog->currentItem->isCommunityItem);
    EXPECT_TRUE(dialog->publishButton->gameObject()->activeSelf());
}

// A publication is spent even when the upload fails: the allowance drops from 2 to 1 and is not
// given back. The button must work again and nothing may be recorded as published.
TEST_F(FinishCommunity, AFailedUploadShowsTheToastAndKeepsThePublicationSpent) {
    Prefs::SetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 2);
    OpenWith(80);
    // Cut off only after the list was answered, so the dialog is open normally and just the upload
    // finds no server.
    Http::Shutdown();
    server.reset();
    dialog->PublishImage();
    ASSERT_TRUE(RunUntil([&] { return !dialog->isPublishing(); }));
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/UploadFailed");
    EXPECT_EQ(Allowance(), 1);
    EXPECT_TRUE(dialog->publishButton->interactable());
    EXPECT_EQ(PublishedFile(), "");
    EXPECT_FALSE(GameSessionData::imgWasPublished);
}

// Unlike an upload that fails on the network, an empty preview file leaves the allowance at 2,
// although the toast is the same. The server is still running here, so its list can show that
// nothing arrived.
TEST_F(FinishCommunity, ABrokenPreviewSpendsNothing) {
    Prefs::SetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 2);
    OpenWith(80);
    ASSERT_TRUE(AtomicWrite(PreviewPath(), ""));
    dialog->PublishImage();
    ASSERT_TRUE(RunUntil([&] { return !dialog->isPublishing(); }));
    EXPECT_EQ(toast->shownTerm(), "Coloring/Notif/UploadFailed");
    EXPECT_EQ(Allowance(), 2);
    EXPECT_TRUE(Versions().files.empty());
}

// The bubble has its own threshold, 29 refused and 30 accepted. The allowance is 0 throughout,
// which would stop the dialog but must not stop the bubble.
TEST_F(FinishCommunity, TheBubblePublishesFromThirtyAndLeavesTheAllowanceAlone) {
    Prefs::SetInt(Tintora::Utils::CommonStrings::PublishesCountKey, 0);
    auto* bubble = FindObjectOfType<ShareToBubble>();
    ASSERT_NE(bubble, nullptr);
    FinishImageNotification* note = finish->finishImageNotification.get();
    bubble->progressSource = [] { return 29; };
    bubble->ShowBubble();
    Frames(20);
    EXPECT_TRUE(bubble->isShown());
    // This icon is off while the bubble is shown and comes back when it is hidden, as the end of
    // the test checks.
    EXPECT_FALSE(bubble->shareToButtonActiveIcon->activeSelf());
    bubble->PublishImage();
    EXPECT_EQ(note->text->text(), "Nothing to publish yet");
    EXPECT_FALSE(bubble->isPublishing());
    Frames(30);
    EXPECT_TRUE(Versions().files.empty());

    // Clears the refusal, so the text read after the upload belongs to the second attempt.
    note->StopShow();
    bubble->progressSource = [] { return 30; };
    bubble->PublishImage();
    ASSERT_TRUE(RunUntil([&] { return !bubble->isPublishing(); }));
    EXPECT_EQ(note->text->text(), "Your picture is published");
    EXPECT_TRUE(GameSessionData::imgWasPublished);
    EXPECT_EQ(Versions().files.size(), 1u);
    EXPECT_EQ(Allowance(), 0) << "the bubble neither tests nor spends the allowance";

    bubble->HideBubble();
    Frames(20);
    EXPECT_TRUE(bubble->shareToButtonActiveIcon->activeSelf());
}

// The same click is tried with an empty app list and then with Instagram in it. Only the second
// may open a sheet and mark the share as started.
TEST_F(FinishCommunity, ShareToAnAppAsksTheSheetWhetherTheAppIsThere) {
    auto sheet = std::make_shared<ShareSheet>();
    // The test keeps its own reference to the sheet, so it can change the app list and look at the
    // open sheet while the finish screen uses it.
    finish->shareSheet = sheet;
    finish->OnShareToInstagramClick();
    Frames(20);
    EXPECT_EQ(sheet->sheet(), nullptr) << "no Instagram here: nothing opens";
    EXPECT_FALSE(finish->wasProcessShareStarted);

    sheet->targetApps = {"com.instagram.android"};
    finish->OnShareToInstagramClick();
    // The sheet does not open within the click, so frames are run until it is there.
    ASSERT_TRUE(RunUntil([&] { return sheet->sheet() != nullptr; }, 600));
    EXPECT_TRUE(finish->wasProcessShareStarted);
    finish->OnShareToWhatsAppClick();
    Frames(20);
    EXPECT_TRUE(finish->wasProcessShareStarted) << "one sheet at a time";
}

}  // namespace
