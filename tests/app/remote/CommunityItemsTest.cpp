// The community items with real textures: a thumbnail comes from the cache without a request,
// else from the server and is cached; a cached copy that does not decode is fetched again
// once; an answer that is not an image ends in the error state; the profile's item always
// asks the server and reads the like counts.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "RenderTestSupport.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "app/core/PublishedImage.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/PublishedItem.hpp"
#include "app/remote/UploadedItem.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/storage/FileIO.hpp"
#include "tests/app/core/CoreTestSupport.hpp"
#include "tests/app/road/RoadTestSupport.hpp"

using namespace Engine;
using Tintora::Remote::CommunityEndpoint;
using Tintora::Remote::CommunityImageCache;
using Tintora::Remote::PublishedItem;
using Tintora::Remote::UploadedItem;
namespace fs = std::filesystem;

namespace {

// A 4 by 4 RGBA image in one colour. The shade is the red value and so the first byte of the
// pixels, which lets a test tell from pixels[0] which copy it has.
std::string Png(uint8_t shade) {
    Image image;
    image.width = image.height = 4;
    image.channels = 4;
    for (int i = 0; i < 16; ++i) image.pixels.insert(image.pixels.end(), {shade, 40, 90, 255});
    return Png::Encode(image);
}

// Runs the items in a render fixture, so textures are really made, with a data folder and a server
// process for each test. Tests put images on the server directly, create items, and run frames
// until a texture or the error state appears.
class CommunityItems : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        folder = std::make_unique<CoreTest::DataFolder>();
        CommunityEndpoint::Reset();
        // The server keeps its files in a subfolder of the data folder, so one removal at the end
        // clears both.
        server = std::make_unique<RoadTest::ServerChild>(folder->path + "/server");
        ASSERT_GT(server->port, 0);
        CommunityEndpoint::SetDefaultHost("http://127.0.0.1:" + std::to_string(server->port));
    }
    void TearDown() override {
        // Requests and encodes are finished first and queued main-thread work is dropped, so
        // nothing is left to touch the items or the files. The server and the render fixture go
        // after that, and the folder last.
        Http::Shutdown();
        Png::WaitForEncodes();
        MainThread::Clear();
        server.reset();
        CommunityEndpoint::Reset();
        RenderFixture::TearDown();
        folder.reset();
    }
    // Runs frames until `done` holds or the time is up. It returns false on a time-out and does
    // not fail the test itself, so a caller has to assert the result or check the state
    // afterwards.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Publishes `png` as `user`'s version of 12_color5; the stored image's address.
    std::string Publish(const std::string& user, const std::string& png, int likes = 0) {
        // Talks to the server directly and not through the app's uploader, so these tests depend
        // only on the items they check.
        httplib::Client client("127.0.0.1", server->port);
        const std::string key = Md5Hex(CommunityEndpoint::Settings().writeKey);
        httplib::MultipartFormDataItems items = {{"myimage", png, user + ".png", "image/png"},
                                                 {"secret_key", key, "", ""},
                                                 {"picture_id", "12_color5", "", ""}};
        auto r = client.Post("/community/uploader/", items);
        // The result is empty when no answer came, so it is tested before the status is read.
        EXPECT_TRUE(r && r->status == 200);
        // Each post adds one like, even from the same user: three posts here are read back as 3 in
        // the last test.
        for (int i = 0; i < likes; ++i) {
            httplib::MultipartFormDataItems like = {
                {"likeimage", "", user, "text/txt"}, {"secret_key", key, "", ""}, {"picture_id", "12_color5", "", ""}};
            client.Post("/community/uploader/liker.php", like);
        }
        return r ? r->body : "";
    }
    UploadedItem* Item(const std::string& url) {
        GameObject* go = GameObject::CreateWith<UI::RectTransform>("UploadedItem");
        auto* item = go->AddComponent<UploadedItem>();
        item->image = go->AddComponent<UI::RawImage>();
        item->isCommunityItem = true;
        item->Init(url, 1, 0, "finish_coloring");
        return item;
    }

    std::unique_ptr<CoreTest::DataFolder> folder;
    std::unique_ptr<RoadTest::ServerChild> server;
};

TEST_F(CommunityItems, AThumbnailComesFromTheCacheOrElseFromTheServerWhichFillsTheCache) {
    const std::string url = Publish("userA", Png(200));
    const std::string cache = CommunityImageCache::PathForUrl(url);
    // An empty path means that the address was refused, so this has to hold before the path is
    // used.
    ASSERT_NE(cache, "");
    EXPECT_NE(cache.find("CommunityImages/12_color5/userA.png"), std::string::npos);

    UploadedItem* fetched = Item(url);
    ASSERT_TRUE(RunUntil([&] { return fetched->texture() != nullptr; }));
    EXPECT_EQ(fetched->serverFetches(), 1);
    // The cache file is written by an encode that can still be running when the texture shows, so
    // the test waits for it and then polls for the file.
    Png::WaitForEncodes();
    RunUntil([&] { return fs::exists(cache); }, 5);
    ASSERT_TRUE(fs::exists(cache));

    // The server is gone: the cached copy still shows, without a request.
    Http::Shutdown();
    server.reset();
    UploadedItem* cached = Item(url);
    // Waiting for either outcome lets a failure show at once, instead of after the full 15
    // seconds.
    ASSERT_TRUE(RunUntil([&] { return cached->texture() != nullptr || cached->showsError(); }));
    EXPECT_FALSE(cached->showsError());
    EXPECT_EQ(cached->serverFetches(), 0);

    // Another user's version of the same picture goes into the same folder under its own name.
    EXPECT_EQ(fs::path(CommunityImageCache::PathForUrl(url.substr(0, url.rfind('/')) + "/userB.png")).parent_path(),
              fs::path(cache).parent_path());
}

TEST_F(CommunityItems, ACachedCopyThatDoesNotDecodeIsFetchedOnceMore) {
    const std::string url = Publish("userA", Png(90));
    const std::string cache = CommunityImageCache::PathForUrl(url);
    // Nothing has been cached in this test yet, so the folder for the bad copy is made by hand.
    fs::create_directories(fs::path(cache).parent_path());
    ASSERT_TRUE(AtomicWrite(cache, "not a png at all"));
    UploadedItem* item = Item(url);
    ASSERT_TRUE(RunUntil([&] { return item->texture() != nullptr || item->showsError(); }));
    EXPECT_FALSE(item->showsError());
    // The unreadable copy costs exactly one request; a good copy would have cost none.
    EXPECT_EQ(item->serverFetches(), 1);
    Png::WaitForEncodes();
    Image decoded;
    std::string error;
    EXPECT_TRUE(RunUntil(
        [&] {
            // The file may be unreadable or still hold the old text while it is being replaced, so
            // the bytes are touched only after a successful read, and decoding is tried again on
            // each frame.
            FileData f = ReadFile(cache);
            return f && Png::Decode(*f.bytes, decoded, error);
        },
        5))
        << "the cache holds the fetched copy";
}

TEST_F(CommunityItems, AnAnswerThatIsNotAnImageEndsInTheErrorState) {
    httplib::Server odd;
    int hits = 0;
    odd.Get(R"(/.*)", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("<html>no image here</html>", "text/html");
    });
    const int port = odd.bind_to_any_port("127.0.0.1");
    std::thread t([&] { odd.listen_after_bind(); });
    while (!odd.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/community/uploader/files/12_color5/x.png";
    UploadedItem* item = Item(url);
    ASSERT_TRUE(RunUntil([&] { return item->showsError(); }));
    EXPECT_EQ(item->texture(), nullptr);
    // The first request and one more make 2, so a server that keeps sending pages is not asked
    // without end.
    EXPECT_EQ(item->serverFetches(), 2) << "asked once more, then no further";
    // Thirty more frames give a third request time to show up; the count must still be 2.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(hits, 2);
    // The page must not reach the cache, or later items would find a copy that does not decode.
    EXPECT_FALSE(fs::exists(CommunityImageCache::PathForUrl(url)));

    // Addresses that are not a server's, and names that make no cache path, are refused.
    UploadedItem* local = Item("file:///etc/passwd");
    ASSERT_TRUE(RunUntil([&] { return local->showsError(); }));
    // Decoded, %2F is a slash, so this folder name would lead out of the cache folder. It gets an
    // empty path although it ends in _color.
    EXPECT_EQ(CommunityImageCache::PathForUrl("http://h/x/..%2F..%2Fetc_color/a.png"), "");
    // The client's connections are closed before the server stops, and the thread is joined last,
    // once its listen call has returned.
    Http::Shutdown();
    odd.stop();
    t.join();
}

TEST_F(CommunityItems, TheIdOfAnItemNamesItsCollectionAndPicture) {
    // The folder name is split at the underscore: 12_color5 gives the collection 12 and the
    // picture color5.
    UploadedItem* item = Item("http://h/community/uploader/files/12_color5/u.png");
    EXPECT_EQ(item->GetCategoryId(), 12);
    EXPECT_EQ(item->GetPictureName(), "color5");
    EXPECT_EQ(item->GetFileName(true), "u");
    // The address is changed after Init and the answers change with it, so they are worked out
    // from url on each call. A collection that is not a number, like abc, gives 0.
    item->url = "http://h/community/uploader/files/abc_color/u.png";
    EXPECT_EQ(item->GetCategoryId(), 0);
    EXPECT_EQ(item->GetPictureName(), "color");
}

TEST_F(CommunityItems, APublishedItemAlwaysAsksTheServerAndReadsItsLikes) {
    const std::string me = Tintora::Utils::GameSessionData::UserId();
    Tintora::PublishedImage published;
    // The server has shade 30 with three likes while the cache gets shade 250, so the first byte
    // shows which copy was used.
    published.url = Publish(me, Png(30), 3);
    // A stale copy in the cache is not what the profile shows.
    const std::string cache = CommunityImageCache::PathForUrl(published.url);
    fs::create_directories(fs::path(cache).parent_path());
    ASSERT_TRUE(AtomicWrite(cache, Png(250)));

    GameObject* go = GameObject::CreateWith<UI::RectTransform>("PublishedItem");
    auto* item = go->AddComponent<PublishedItem>();
    item->image = go->AddComponent<UI::RawImage>();
    bool likesIn = false;
    item->onLikesLoaded = [&] { likesIn = true; };
    item->Init(published, {});
    EXPECT_EQ(item->pictureId, "12_color5");
    // The likes and the image are waited for together, so the test does not depend on which of
    // them arrives first.
    ASSERT_TRUE(RunUntil([&] { return likesIn && item->texture() != nullptr; }));
    EXPECT_EQ(item->likes, 3);
    EXPECT_EQ(item->dislikes, 0);
    Png::WaitForEncodes();
    // The result is not checked here, because the decode and the pixel test below fail with a
    // clearer message if the copy was never replaced.
    RunUntil(
        [&] {
            Image i;
            std::string e;
            return Png::Decode(*ReadFile(cache).bytes, i, e) && i.pixels[0] == 30;
        },
        5);
    Image fresh;
    std::string error;
    ASSERT_TRUE(Png::Decode(*ReadFile(cache).bytes, fresh, error));
    EXPECT_EQ(fresh.pixels[0], 30) << "the server's image replaced the stale copy";

    GameObject* badGo = GameObject::CreateWith<UI::RectTransform>("PublishedItem");
    auto* bad = badGo->AddComponent<PublishedItem>();
    GameObject* errorIcon = GameObject::Create("LoadErrorIcon", badGo->transform());
    // The icon starts hidden, so finding it active later can only come from the failed load.
    errorIcon->SetActive(false);
    bad->loadErrorIcon = errorIcon;
    Tintora::PublishedImage gone;
    // Same picture, but a file name that nobody published, so the server has no image to give.
    gone.url = published.url.substr(0, published.url.rfind('/')) + "/nobody.png";
    bad->Init(gone, {});
    ASSERT_TRUE(RunUntil([&] { return errorIcon->activeSelf(); }));
}

}  // namespace
