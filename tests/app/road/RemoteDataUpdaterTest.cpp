// The remote data updater's walks over a fixture catalogue against the local server, its timer
// on the virtual clock, and the preview downloader's one-at-a-time queue.
#include <atomic>
#include <mutex>

#include "RoadTestSupport.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using Tintora::Remote::RemoteDataUpdater;
using Tintora::Remote::SimpleDownloader;
using Tintora::Struct::Vindel::Categories;
using Tintora::Struct::Vindel::Data::XmlItem;
using Tintora::Utils::GameSessionData;

namespace {

// The few properties the tests vary; Catalogue writes fixed values for the others.
struct Pic {
    std::string name;
    bool online;
    std::vector<std::string> pages;
};

// The position matters. The tag file numbers the pages from 1, but the updater reports them by
// index from 0: main is 0, animals 1 and flowers 2.
const std::vector<std::string> kPages = {"main", "animals", "flowers"};

// Writes a tag file and a data file as XML and reads them back through the real parser, tags first
// because the pictures refer to them. Names go in unescaped, so they must not contain characters
// such as & or a quote.
std::shared_ptr<Categories> Catalogue(const std::vector<Pic>& pics) {
    std::string tags = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tags>\n";
    for (size_t i = 0; i < kPages.size(); ++i)
        tags += "  <tag en=\"" + kPages[i] + "\" categoryId=\"" + std::to_string(i + 1) + "\" main=\"" +
                (i == 0 ? "true" : "false") + "\">" + kPages[i] + "</tag>\n";
    tags += "</tags>\n";
    std::string data = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    // Counts on across all pictures instead of restarting for each, so no two entries share an
    // order and the pictures follow the list given.
    int order = 0;
    for (const Pic& p : pics) {
        data += "  <picture name=\"" + p.name + "\" category=\"1\" type=\"Free\" online=\"" +
                (p.online ? "true" : "false") +
                "\" offset=\"0\" back=\"false\" raster_back=\"false\" "
                "raster_front=\"false\" color32=\"#FFFFFF\" new=\"false\" special=\"false\">\n    <tags>\n";
        for (const std::string& page : p.pages)
            data += "      <tag name=\"" + page + "\" order=\"" + std::to_string(order++) + "\" />\n";
        data += "    </tags>\n  </picture>\n";
    }
    data += "</data>\n";
    auto c = std::make_shared<Categories>();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(c->DeserializationTags(tags).status, Engine::ParseStatus::Ok);
    EXPECT_EQ(c->DeserializationData(data).status, Engine::ParseStatus::Ok);
    return c;
}

// The folder "1" is the category that Catalogue writes for every picture; the two have to change
// together.
std::string PreviewKey(const std::string& name) { return "Previews/1/" + name + ".png"; }

class UpdaterTest : public RoadTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("RemoteDataUpdater");
        updater = go->AddComponent<RemoteDataUpdater>();
        downloader = go->AddComponent<SimpleDownloader>();
        // The two components know each other: the updater hands over previews to fetch, and the
        // downloader needs the updater in turn. Both links are set before the first frame.
        updater->simpleDownloader = downloader;
        downloader->remoteDataUpdater = updater;
        updater->config = &config;
        // The catalogue is read at each call, so a test can assign it after SetUp, or replace it
        // later, without telling the updater.
        updater->catalogue = [this] { return catalogue; };
        // Remembers when the first walk ended, since the later walks are timed from that moment.
        updater->onFirstDataRecycled.Subscribe([this] {
            ++firstWalks;
            firstWalkAt = Engine::Time::time();
        });
        updater->onOnlineDataRecycled.Subscribe([this] { laterRaises.push_back(Engine::Time::time()); });
        Frame();
    }
    // Updater and downloader must share one service, or one would look in a different catalogue or
    // cache from the other.
    void UseContent(Engine::ContentService* service) {
        updater->content = service;
        downloader->content = service;
    }
    // Searches the current catalogue, so after a replacement it gives the new record. An unknown
    // name fails the test but still returns a blank record, so callers can use the result without
    // a null check.
    std::shared_ptr<XmlItem> Item(const std::string& name) const {
        for (const auto& item : catalogue->structure.items)
            if (item->itemName == name) return item;
        ADD_FAILURE() << name;
        return std::make_shared<XmlItem>();
    }
    // The walk waits for both flags. A test that leaves this out can show what happens before the
    // catalogues are read.
    static void CatalogueRead() {
        GameSessionData::wasContentCatalogUpdated = true;
        GameSessionData::wasDataDeserialised = true;
    }
    // An empty queue is not enough, because the download in progress has already left it.
    bool Idle() const { return downloader->_downloadableQueue.empty() && !downloader->current(); }

    Tintora::Configs::GameConfig config;
    std::shared_ptr<Categories> catalogue;
    RemoteDataUpdater* updater = nullptr;
    SimpleDownloader* downloader = nullptr;
    int firstWalks = 0;
    float firstWalkAt = -1;
    std::vector<float> laterRaises;
};

class UpdaterServerTest : public UpdaterTest {
protected:
    // The suite shares one server process, and SetUp below clears its content folder for each
    // test.
    static void SetUpTestSuite() {
        folder = std::make_unique<NetTest::TempFolder>();
        server = std::make_unique<RoadTest::ServerChild>(*folder / "server");
    }
    static void TearDownTestSuite() {
        server.reset();
        folder.reset();
    }
    void SetUp() override {
        UpdaterTest::SetUp();
        ASSERT_GT(server->port, 0) << "tintora-server did not start";
        std::filesystem::remove_all(server->content);
        std::filesystem::create_directories(server->content);
    }
    static inline std::unique_ptr<NetTest::TempFolder> folder;
    static inline std::unique_ptr<RoadTest::ServerChild> server;
};

}  // namespace

TEST_F(UpdaterServerTest, TheFirstWalkEnablesWhatCanShowAndQueuesMissingPreviews) {
    // One picture for each case of the walk: "local" is not online, "coloured" has its own preview
    // in the data folder, "cached" has one in the cache, "fresh" and "mainonly" must be fetched,
    // and "missing" is not on the host. The pages of the last three decide which page numbers get
    // reported.
    catalogue = Catalogue({
        {"local", false, {"main"}},
        {"coloured", true, {"animals"}},
        {"cached", true, {"animals"}},
        {"fresh", true, {"animals", "flowers"}},
        {"mainonly", true, {"main"}},
        {"missing", true, {"flowers"}},
    });
    for (const char* name : {"cached", "fresh", "mainonly"}) server->Put(PreviewKey(name), std::string("png ") + name);
    UseContent(MakeContent(server->Url("/content_catalog.json")));
    bool cachedDone = false;
    // Brings this preview into the cache before the walk, which should then enable the picture
    // without a new request.
    content->Download(PreviewKey("cached")).task().Then([&](const Engine::TaskResult<void>& r) {
        cachedDone = r.ok();
    });
    ASSERT_TRUE(RunFramesUntil([&] { return cachedDone; }));
    // The user coloured this one before: its own preview is in the data folder.
    std::filesystem::create_directories(*dir / "1");
    // The user's own preview is found as the picture's name plus "_free.png" in its category
    // folder.
    CoreTest::Write(*dir / "1/coloured_free.png", "own");

    Engine::LogCapture log;
    // Started before the catalogues are marked as read. Half a second must pass without a walk,
    // and even the picture that needs no download stays disabled until then.
    updater->Init();
    RunFor(0.5);
    EXPECT_FALSE(log.Contains("Start recycle online data")) << "the walk waits for the catalogues";
    EXPECT_FALSE(Item("local")->enabled);
    CatalogueRead();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Start recycle online data"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "First recycle online data was finished"));
    EXPECT_TRUE(updater->wasFirstDataRecycled());
    EXPECT_FALSE(updater->_dataRecycling);

    EXPECT_TRUE(Item("local")->enabled);
    EXPECT_TRUE(Item("coloured")->enabled);
    EXPECT_FALSE(Item("coloured")->isDownloading) << "no request for a picture coloured before";
    EXPECT_TRUE(Item("cached")->enabled);
    EXPECT_FALSE(Item("missing")->enabled);
    EXPECT_FALSE(Item("missing")->isDownloading) << "a failed query lets a later walk ask again";

    // The first walk only queues the previews, so they arrive after it has been reported as
    // finished.
    ASSERT_TRUE(RunFramesUntil([&] { return Item("fresh")->wasDownloaded && Item("mainonly")->wasDownloaded; }));
    ASSERT_TRUE(RunFramesUntil([&] { return Idle(); }));
    for (const char* name : {"fresh", "mainonly"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Item(name)->enabled) << "the menu enables downloaded pictures when it inserts them";
        // Still true although the download is over: the flag records that the picture was asked
        // for, not that a transfer is running.
        EXPECT_TRUE(Item(name)->isDownloading);
        EXPECT_EQ(CoreTest::Read(CachedPath(PreviewKey(name))), std::string("png ") + name);
    }
    // Page 0 is never listed.
    EXPECT_EQ(updater->categoryIdsOnDownloadedItems, (std::set<int>{1, 2}));
    updater->ClearDownloadedHashset();
    EXPECT_TRUE(updater->categoryIdsOnDownloadedItems.empty());
}

TEST_F(UpdaterServerTest, ALaterWalkAsksAgainForAPreviewThatWasMissingAndFindsItCached) {
    catalogue = Catalogue({{"late", true, {"animals"}}});
    // Gives the host a catalogue to read that does not contain the preview under test.
    server->Put("Previews/other.png", "x");
    UseContent(MakeContent(server->Url("/content_catalog.json")));
    CatalogueRead();
    updater->Init();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    EXPECT_FALSE(Item("late")->isDownloading);

    server->Put(PreviewKey("late"), "late png");
    // The preview becomes known only with the new catalogue. No Init follows, so it is the timer's
    // next walk that asks for it.
    ASSERT_TRUE(UpdateCatalogs());
    ASSERT_TRUE(RunFramesUntil([&] { return Item("late")->wasDownloaded; }));
    EXPECT_FALSE(Item("late")->enabled);
    EXPECT_EQ(updater->categoryIdsOnDownloadedItems, (std::set<int>{1}));
    // The next catalogue load starts from fresh records; its first walk finds the preview cached.
    catalogue = Catalogue({{"late", true, {"animals"}}});
    firstWalks = 0;
    updater->Init();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    EXPECT_TRUE(Item("late")->enabled);
    // A preview found in the cache enables its picture directly, so no page is reported as having
    // a new download.
    EXPECT_TRUE(updater->categoryIdsOnDownloadedItems.empty());
}

TEST_F(UpdaterTest, LaterWalksComeFiveFifteenAndTwentyFiveSecondsAfterTheFirst) {
    catalogue = Catalogue({{"a", false, {"main"}}, {"b", false, {"animals"}}});
    CatalogueRead();
    Engine::LogCapture log;
    updater->Init();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    // One second more than the third walk needs, and well short of a fourth.
    RunFor(26.0);
    ASSERT_EQ(laterRaises.size(), 3u);
    const float frame = static_cast<float>(kFrame);
    // Walks can only happen on a frame, so the times are allowed to be off by two frames.
    EXPECT_NEAR(laterRaises[0] - firstWalkAt, 5.0f, 2 * frame);
    EXPECT_NEAR(laterRaises[1] - firstWalkAt, 15.0f, 2 * frame);
    EXPECT_NEAR(laterRaises[2] - firstWalkAt, 25.0f, 2 * frame);
    EXPECT_EQ(firstWalks, 1);
    int walks = 0;
    // Each matching entry adds 1. Four starts are the first walk and the three later ones, so no
    // walk ran without raising its event.
    for (const auto& e : log.Entries()) walks += e.text == "Start recycle online data";
    EXPECT_EQ(walks, 4);

    // Stopping the routines ends the timer.
    updater->StopRoutines();
    // At 26 s plus 12 s this passes the 35 s mark, where ten-second steps would bring the next
    // walk.
    RunFor(12.0);
    EXPECT_EQ(laterRaises.size(), 3u);
}

TEST_F(UpdaterTest, AnAuthoredIntervalSpacesTheLaterWalks) {
    catalogue = Catalogue({{"a", false, {"main"}}});
    // The interval applies from the second later walk on. The first still comes after 5 s, so the
    // walks fall at 5, 7 and 9 s, and the run of 9.5 s ends before the one at 11 s.
    updater->timeBetweenRecycle = 2.0f;
    CatalogueRead();
    updater->Init();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    RunFor(9.5);
    ASSERT_EQ(laterRaises.size(), 3u);
    EXPECT_NEAR(laterRaises[2] - firstWalkAt, 9.0f, 2 * static_cast<float>(kFrame));
}

TEST_F(UpdaterTest, OfflineDataNeitherWaitsForTheCataloguesNorRepeats) {
    config.useOfflineData = true;
    catalogue = Catalogue({{"a", false, {"main"}}});
    // CatalogueRead is not called here, so the walk has to start without the flags. The 30 s below
    // would cover all three later walks.
    updater->Init();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    EXPECT_TRUE(Item("a")->enabled);
    RunFor(30.0);
    EXPECT_TRUE(laterRaises.empty());
}

TEST_F(UpdaterTest, InitAgainStartsOverWithOneTimer) {
    catalogue = Catalogue({{"a", false, {"main"}}});
    CatalogueRead();
    updater->Init();
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    RunFor(2.0);
    // Set by hand so that the clearing can be seen. Init must empty the set and reset the finished
    // state at once, as no frame runs before the checks.
    updater->categoryIdsOnDownloadedItems = {3};
    firstWalks = 0;
    updater->Init();
    EXPECT_TRUE(updater->categoryIdsOnDownloadedItems.empty());
    EXPECT_FALSE(updater->wasFirstDataRecycled());
    ASSERT_TRUE(RunFramesUntil([&] { return firstWalks > 0; }));
    laterRaises.clear();
    // One timer gives walks at 5 and 15 s. A timer left from the first Init, already 2 s along,
    // would add its own at about 3 and 13 s and make the count 4.
    RunFor(16.0);
    EXPECT_EQ(laterRaises.size(), 2u);
}

namespace {

// A host that counts previews in flight and keeps each one a little while.
class QueueTest : public UpdaterTest {
protected:
    void SetUp() override {
        UpdaterTest::SetUp();
        NetTest::TempFolder files;
        for (const std::string& name : names) {
            std::filesystem::create_directories(files / "Previews/1");
            // The handler below has to answer with this same text, since the catalogue is built
            // from these files and a preview with other content would be rejected.
            CoreTest::Write(files / PreviewKey(name), "png of " + name);
        }
        auto built = Engine::ContentCatalog::BuildFromFolder(files / "", 1);
        ASSERT_TRUE(built.ok()) << built.error;
        catalogText = built.catalog.ToText();
        server.server().Get("/content_catalog.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(catalogText, "application/json");
        });
        server.server().Get(R"(/Previews/1/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++inFlight;
            // Raises the maximum without a lock. When another thread changes it in between, the
            // exchange fails and puts the new value into seen, so the loop ends once the value is
            // stored or is no longer the larger.
            for (int seen = maxInFlight.load(); now > seen && !maxInFlight.compare_exchange_weak(seen, now);) {}
            // Holds the request long enough for a second one to overlap with it; with instant
            // answers two parallel downloads could go unnoticed.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            {
                std::lock_guard lock(mutex);
                order.push_back(req.matches[1]);
            }
            res.set_content("png of " + std::string(req.matches[1]), "image/png");
            // Lowered before the handler returns, and httplib sends the answer only after that.
            // The client's next request therefore cannot find this one still counted.
            --inFlight;
        });
        server.Start();
    }
    void TearDown() override {
        Engine::Http::Shutdown();
        // The handlers use the mutex and the list, which are destroyed before the server member,
        // so the server must have stopped by the time the fixture goes.
        server.Stop();
        UpdaterTest::TearDown();
    }

    const std::vector<std::string> names = {"p1", "p2", "p3", "p4", "p5"};
    std::string catalogText;
    NetTest::TestServer server;
    std::atomic<int> inFlight{0}, maxInFlight{0};
    std::mutex mutex;
    std::vector<std::string> order;
};

}  // namespace

TEST_F(QueueTest, PreviewsDownloadOneAtATimeInCatalogueOrder) {
    std::vector<Pic> pics;
    for (const std::string& name : names) pics.push_back({name, true, {"animals"}});
    catalogue = Catalogue(pics);
    UseContent(MakeContent(server.Url("/content_catalog.json")));
    CatalogueRead();
    updater->Init();
    // Waits for all five, since the order can be compared only when the last has arrived.
    ASSERT_TRUE(RunFramesUntil([&] {
        for (const std::string& name : names)
            if (!Item(name)->wasDownloaded) return false;
        return true;
    }));
    EXPECT_EQ(maxInFlight.load(), 1);
    // The list is written on server threads, so it is read under the same lock.
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, names);
}

TEST_F(QueueTest, ClearQueueDropsWhatWasWaiting) {
    for (const std::string& name : names) {
        // Not taken from a catalogue: the name and the category are all that is set for a queued
        // item.
        auto item = std::make_shared<XmlItem>();
        item->itemName = name;
        item->categoryId = 1;
        downloader->Download(item);
    }
    // All five are still waiting, so Download only queues and starts nothing by itself. No frame
    // runs in this test that could take one out before the queue is cleared.
    EXPECT_EQ(downloader->_downloadableQueue.size(), names.size());
    downloader->ClearQueue();
    EXPECT_TRUE(downloader->_downloadableQueue.empty());
}
