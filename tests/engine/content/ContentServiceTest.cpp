// The content service against a real content host on 127.0.0.1: catalogue checks and updates,
// download sizes, downloads checked against the catalogue, refused keys, the URL transform and
// a host that fails.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentKey.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Digest.hpp"
#include "tests/engine/content/ContentTestSupport.hpp"

namespace {

using namespace ContentTest;
using Engine::ContentCatalog;
using Engine::ContentService;

// Both folders sit below temp_, and the service is made only at the first Service() call, so a
// test may fill service_ itself first. The order of the fields matters: temp_ is declared first
// and therefore destroyed last, after the service and the host that use its folders.
class ContentServiceTest : public ContentFixture {
protected:
    void SetUp() override {
        // The base clears the engine's global state before anything here uses it. The files are
        // published before the host starts, so the first request already finds a catalogue of
        // version 1 listing two keys.
        ContentFixture::SetUp();
        PublishFolder(remote(), {{"Previews/3/cat.png", "cat preview v1"}, {"3/cat.asset", "asset bytes"}});
        host_ = std::make_unique<ContentHost>(remote());
        // The port is chosen while the host starts, so the URL exists only now. It is kept as a
        // string because Restart() needs it even after a test has destroyed host_.
        catalogUrl_ = host_->CatalogUrl();
    }
    void TearDown() override {
        // The service closes while the host and the engine's global state are still there; the
        // base tears that state down last.
        service_.reset();
        host_.reset();
        ContentFixture::TearDown();
    }

    std::string remote() const { return temp_ / "remote"; }
    std::string cache() const { return temp_ / "cache"; }

    // Creates the service on first use and registers the host's catalogue as "main".
    // AddRemoteCatalog reports success with an empty string, and any other text is the reason. A
    // test that expects such a reason has to build service_ by hand.
    ContentService& Service() {
        if (!service_) {
            service_ = std::make_unique<ContentService>(cache());
            EXPECT_EQ(service_->AddRemoteCatalog("main", catalogUrl_), "");
        }
        return *service_;
    }
    // Closes the service and starts a new one on the same cache, as the next run of the app.
    ContentService& Restart() {
        // The reset must come before the new service is made: assigning a new one over the old
        // would construct it while the old one still had the same cache folder open.
        service_.reset();
        return Service();
    }
    // The ASSERT here leaves only this helper. The calling test goes on after a failed update, and
    // its later checks then fail too.
    void Update() {
        auto r = Await(Service().UpdateCatalogs({"main"}));
        ASSERT_TRUE(r.ok()) << r.error();
    }
    int64_t SizeOf(const std::string& key) {
        auto r = Await(Service().GetDownloadSize(key));
        EXPECT_TRUE(r.ok()) << r.error();
        // -2 stands for a failed query and equals no size that a test expects, so the caller's
        // comparison fails as well.
        return r.ok() ? r.value() : -2;
    }
    // Counts exact matches, so the path needs its leading slash, as in "/Previews/3/cat.png". The
    // host must still exist.
    int RequestsFor(const std::string& path) const {
        // paths() returns a fresh copy on each call; begin and end have to come from the same one.
        auto p = host_->paths();
        return static_cast<int>(std::count(p.begin(), p.end(), path));
    }

    TempFolder temp_;
    std::unique_ptr<ContentHost> host_;
    std::string catalogUrl_;
    std::unique_ptr<ContentService> service_;
    Engine::LogCapture log_;
};

// A catalogue without a stored copy counts as changed. The check only reports the name and stores
// nothing, so remoteCatalog stays null until the update.
TEST_F(ContentServiceTest, ChecksAndUpdatesCatalogues) {
    auto first = Await(Service().CheckForCatalogUpdates());
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first.value(), std::vector<std::string>{"main"});
    EXPECT_EQ(Service().remoteCatalog("main"), nullptr);

    Update();
    ASSERT_NE(Service().remoteCatalog("main"), nullptr);
    // The stored copy is byte for byte the file on the host, and the check after it reports
    // nothing.
    EXPECT_EQ(ReadText(cache() + "/catalogs/main.json"), ReadText(remote() + "/" + ContentCatalog::kFileName));
    auto same = Await(Service().CheckForCatalogUpdates());
    ASSERT_TRUE(same.ok()) << same.error();
    EXPECT_TRUE(same.value().empty());

    // A new picture on the host is an update; the next run knows the stored copy without asking.
    PublishFolder(remote(), {{"Previews/3/dog.png", "dog"}}, 2);
    // The service still holds version 1 while the host now serves version 2, so "main" is reported
    // once more.
    auto changed = Await(Service().CheckForCatalogUpdates());
    ASSERT_TRUE(changed.ok()) << changed.error();
    EXPECT_EQ(changed.value(), std::vector<std::string>{"main"});
    Update();
    // With the host gone before the restart, the version and the size below can only come from the
    // cache folder. "dog" is 3 bytes.
    host_.reset();
    Restart();
    ASSERT_NE(Service().remoteCatalog("main"), nullptr);
    EXPECT_EQ(Service().remoteCatalog("main")->version, 2);
    EXPECT_EQ(SizeOf("Previews/3/dog.png"), 3);
    EXPECT_EQ(ContentService::pendingCount(), 0);
}

TEST_F(ContentServiceTest, UpdateOfUnknownCatalogueFails) {
    // Only "main" is registered. The error has to quote the name that was asked for.
    auto r = Await(Service().UpdateCatalogs({"nope"}));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("\"nope\""), std::string::npos) << r.error();
}

// Follows the size of one key through its life: 14 bytes before the download, 0 once a matching
// copy is cached, also in the next run, and 15 when the catalogue lists a longer file.
TEST_F(ContentServiceTest, DownloadSizeBeforeAndAfterDownload) {
    Update();
    const std::string key = "Previews/3/cat.png";
    EXPECT_EQ(SizeOf(key), static_cast<int64_t>(std::string("cat preview v1").size()));

    Engine::ContentDownload download = Service().Download(key);
    // No frame has run yet, so the download must still be pending, while its total of 14 bytes is
    // already known.
    EXPECT_GT(ContentService::pendingCount(), 0);
    EXPECT_EQ(download.totalBytes(), 14u);
    // A second request for the same key joins the first.
    Engine::ContentDownload again = Service().Download(key);
    bool endedOnMainThread = false;
    // The callback runs during the frames below and records which thread it was called on.
    download.task().Then([&](const Engine::TaskResult<void>&) { endedOnMainThread = Engine::MainThread::IsCurrent(); });
    std::vector<float> seen;
    // The condition is tested before the first frame, so seen has at least one entry and its front
    // is the progress at the start. Progress may stand still between frames but must not fall,
    // which is what the sorted check allows.
    ASSERT_TRUE(RunFramesUntil([&] {
        seen.push_back(download.progress());
        return download.isDone();
    }));
    ASSERT_TRUE(download.task().result().ok()) << download.task().result().error();
    EXPECT_TRUE(again.isDone());
    EXPECT_TRUE(endedOnMainThread);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), 1.0f);
    EXPECT_EQ(download.progress(), 1.0f);
    // Two downloads were asked for, but the host saw one request: the second handle shares the
    // first transfer.
    EXPECT_EQ(RequestsFor("/Previews/3/cat.png"), 1);
    EXPECT_EQ(ReadText(cache() + "/files/" + key), "cat preview v1");

    EXPECT_EQ(SizeOf(key), 0);
    Settle();
    // Another run still finds the verified copy, and downloading it again asks nobody.
    Restart();
    EXPECT_EQ(SizeOf(key), 0);
    EXPECT_TRUE(Await(Service().Download(key).task()).ok());
    // The host has lived through the restart and keeps its list of requests, so a count that is
    // still 1 shows that the second run fetched nothing.
    EXPECT_EQ(RequestsFor("/Previews/3/cat.png"), 1);

    // A changed picture on the host needs a download again.
    PublishFolder(remote(), {{key, "cat preview v2!"}}, 2);
    Update();
    // The cached file is still there, but it no longer matches the new catalogue entry, so the
    // full 15 bytes are due again.
    EXPECT_EQ(SizeOf(key), 15);
}

// Two downloads end close together and the service is closed right after them. There is
// deliberately no Settle() before Restart(): waiting for the writes first would hide a record lost
// at closing.
TEST_F(ContentServiceTest, BurstOfDownloadsIsRememberedByTheNextRun) {
    Update();
    Engine::ContentDownload a = Service().Download("Previews/3/cat.png");
    Engine::ContentDownload b = Service().Download("3/cat.asset");
    ASSERT_TRUE(RunFramesUntil([&] { return a.isDone() && b.isDone(); }));
    ASSERT_TRUE(a.task().result().ok() && b.task().result().ok());
    // Closed at once: the index writes still under way or waiting are finished on the way out.
    Restart();
    EXPECT_EQ(ContentService::pendingCount(), 0);
    // A size of 0 from the new service means that it found the record of the file written by the
    // old one.
    EXPECT_EQ(SizeOf("Previews/3/cat.png"), 0);
    EXPECT_EQ(SizeOf("3/cat.asset"), 0);
}

// This key is well formed but not in the catalogue, unlike the refused keys further down. Both the
// size query and the download fail, and the size error names the key.
TEST_F(ContentServiceTest, UnknownKeyFails) {
    Update();
    auto size = Await(Service().GetDownloadSize("Previews/3/none.png"));
    ASSERT_FALSE(size.ok());
    EXPECT_NE(size.error().find("Previews/3/none.png"), std::string::npos) << size.error();
    EXPECT_FALSE(Await(Service().Download("Previews/3/none.png").task()).ok());
}

// A key in the shipped catalogue has size 0 and downloads successfully without a request, even
// when the remote catalogue lists other bytes for it.
TEST_F(ContentServiceTest, ShippedKeyNeedsNoDownloadWithOrWithoutHost) {
    const std::string shipped = temp_ / "shipped";
    PublishFolder(shipped, {{"Previews/3/cat.png", "shipped cat"}, {"Previews/1/sun.png", "sun"}});

    // No host at all.
    ContentService offline(temp_ / "offline-cache");
    ASSERT_EQ(offline.SetShippedContentRoot(shipped), "");
    auto size = Await(offline.GetDownloadSize("Previews/1/sun.png"));
    ASSERT_TRUE(size.ok()) << size.error();
    EXPECT_EQ(size.value(), 0);
    EXPECT_TRUE(Await(offline.Download("Previews/1/sun.png").task()).ok());

    // A host that serves another copy of the same key.
    ASSERT_EQ(Service().SetShippedContentRoot(shipped), "");
    Update();
    // The host offers 14 bytes for this key, yet the shipped copy wins and the size is 0. Only
    // "3/cat.asset", which is not shipped, still costs its 11 bytes.
    EXPECT_EQ(SizeOf("Previews/3/cat.png"), 0);
    EXPECT_EQ(SizeOf("Previews/1/sun.png"), 0);
    EXPECT_EQ(SizeOf("3/cat.asset"), 11);
    EXPECT_TRUE(Await(Service().Download("Previews/3/cat.png").task()).ok());
    EXPECT_EQ(RequestsFor("/Previews/3/cat.png"), 0);
}

// The shipped catalogue is cut off in the middle, so none of it is taken. The file a.png lies in
// the folder, but a key exists only through a catalogue; no remote one has been fetched here
// either, so the size query fails.
TEST_F(ContentServiceTest, BrokenShippedCatalogueShipsNothing) {
    const std::string shipped = temp_ / "shipped";
    WriteText(shipped + "/" + ContentCatalog::kFileName, "{\"entries\": [");
    WriteText(shipped + "/a.png", "a");
    const std::string error = Service().SetShippedContentRoot(shipped);
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_TRUE(Service().shippedCatalog().entries.empty());
    EXPECT_FALSE(Await(Service().GetDownloadSize("a.png")).ok());
}

struct Tampering {
    const char* name;
    std::string served;  // what the host sends instead of what its catalogue lists
    // A part of the error text that tells which check refused the bytes.
    const char* says;
};

// The cache first gets version 1, then the catalogue moves on to version 2, and only then is the
// file on the host replaced. Every bad download must leave the version 1 file in place and
// loadable.
TEST_F(ContentServiceTest, DownloadThatDoesNotMatchItsCatalogueKeepsTheOldCopy) {
    const std::string key = "Previews/3/cat.png";
    Update();
    ASSERT_TRUE(Await(Service().Download(key).task()).ok());
    Settle();

    PublishFolder(remote(), {{key, "cat preview v2"}}, 2);
    Update();
    // The catalogue lists 14 bytes for "cat preview v2". "cat preview XX" is also 14 bytes long,
    // so only the hash can tell it apart; the longer text has 14 + 9 = 23 bytes.
    const std::vector<Tampering> cases = {
        {"same size, other bytes", "cat preview XX", "SHA-256"},
        {"shorter", "cat", "bytes"},
        {"longer", "cat preview v2 and more", "23 bytes, the catalogue says 14"},
    };
    for (const auto& c : cases) {
        // Writes the file alone, without publishing, so the catalogue keeps the size and hash of
        // "cat preview v2".
        WriteText(remote() + "/" + key, c.served);
        auto r = Await(Service().Download(key).task());
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.says), std::string::npos) << c.name << ": " << r.error();
        EXPECT_EQ(ReadText(cache() + "/files/" + key), "cat preview v1") << c.name;
        // The old copy is 14 bytes long as well but still counts as out of date: equal length does
        // not make it current.
        EXPECT_EQ(SizeOf(key), 14) << c.name;
        // Load serves the old copy although the catalogue has moved on and the download has just
        // failed.
        auto text = Await(Service().Load(key, Engine::ContentKind::Text));
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(text.value().text(), "cat preview v1") << c.name;
        Engine::ContentHandle h = text.value();
        // Each Load is paired with a Release, so no handle is carried from one case into the next.
        Service().Release(h);
    }
    // Pending cache writes must end before the folder is listed, or a file still being written
    // could show up.
    Settle();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(cache() + "/files/Previews/3")) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"cat.png"}) << "no temporary file is left behind";
}

// Goes through three failures in turn: an error status for the catalogue, an error status for a
// file, and no host at all. Each gives an error, and the cached bytes stay as they were.
TEST_F(ContentServiceTest, FailingHostLeavesTheCacheAsItWas) {
    Update();
    ASSERT_TRUE(Await(Service().Download("3/cat.asset").task()).ok());
    Settle();
    const std::string catalogCopy = ReadText(cache() + "/catalogs/main.json");
    PublishFolder(remote(), {{"3/cat.asset", "asset bytes v2"}}, 2);

    host_->failStatus = 500;
    auto check = Await(Service().CheckForCatalogUpdates());
    ASSERT_FALSE(check.ok());
    EXPECT_NE(check.error().find("500"), std::string::npos) << check.error();
    auto update = Await(Service().UpdateCatalogs({"main"}));
    ASSERT_FALSE(update.ok());
    EXPECT_NE(update.error().find("\"main\""), std::string::npos) << update.error();
    EXPECT_EQ(ReadText(cache() + "/catalogs/main.json"), catalogCopy);
    // The host already has version 2, but the stored catalogue is still version 1, which the
    // cached file matches, so the size stays 0.
    EXPECT_EQ(SizeOf("3/cat.asset"), 0);

    // A failing download of a changed key.
    host_->failStatus = 0;
    // The host answers normally for this one update, so the service knows about version 2 before
    // the file request fails with 503.
    Update();
    host_->failStatus = 503;
    auto download = Await(Service().Download("3/cat.asset").task());
    ASSERT_FALSE(download.ok());
    EXPECT_NE(download.error().find("503"), std::string::npos) << download.error();
    EXPECT_EQ(ReadText(cache() + "/files/3/cat.asset"), "asset bytes");

    // No host listening at all.
    host_.reset();
    auto gone = Await(Service().CheckForCatalogUpdates());
    ASSERT_FALSE(gone.ok());
    // Without a host there is no status to report, so the error speaks of the fetch itself.
    EXPECT_NE(gone.error().find("could not be fetched"), std::string::npos) << gone.error();
    EXPECT_EQ(ContentService::pendingCount(), 0);
}

// A remote catalogue cut off in the middle fails both the check and the update, and the stored
// copy goes on answering: the picture was never downloaded, so its size is still the 14 bytes of
// version 1.
TEST_F(ContentServiceTest, BrokenRemoteCatalogueKeepsTheStoredOne) {
    Update();
    const std::string catalogCopy = ReadText(cache() + "/catalogs/main.json");
    WriteText(remote() + "/" + ContentCatalog::kFileName, "{\"version\":3,\"entries\":[{\"key\":");

    auto check = Await(Service().CheckForCatalogUpdates());
    ASSERT_FALSE(check.ok());
    EXPECT_NE(check.error().find("not valid JSON"), std::string::npos) << check.error();
    auto update = Await(Service().UpdateCatalogs({"main"}));
    ASSERT_FALSE(update.ok());
    EXPECT_NE(update.error().find("broken"), std::string::npos) << update.error();
    EXPECT_EQ(ReadText(cache() + "/catalogs/main.json"), catalogCopy);
    EXPECT_EQ(SizeOf("Previews/3/cat.png"), 14);

    // A stored copy broken on disk is ignored with a reason: the catalogue counts as changed.
    WriteText(cache() + "/catalogs/main.json", "garbage");
    service_.reset();
    // Built by hand, not through Restart(), because Service() expects AddRemoteCatalog to return
    // an empty string and here it must return a reason.
    service_ = std::make_unique<ContentService>(cache());
    const std::string error = service_->AddRemoteCatalog("main", host_->CatalogUrl());
    EXPECT_NE(error.find("ignored"), std::string::npos) << error;
    EXPECT_EQ(service_->remoteCatalog("main"), nullptr);
}

TEST_F(ContentServiceTest, RefusedKeysNeverReachTheHostOrTheDisk) {
    // A catalogue on disk may list anything; the service must refuse such keys before use.
    Update();
    // Covers steps to a parent folder, an absolute path, backslashes, a zero byte, an empty key
    // and an empty path segment. The length of 20 is given because a plain literal would end at
    // the zero byte: 18 characters, the zero and the x.
    const std::vector<std::string> refused = {"../outside.txt",
                                              "Previews/../../outside.txt",
                                              "/etc/passwd",
                                              "Previews\\3\\cat.png",
                                              std::string("Previews/3/cat.png\0x", 20),
                                              "",
                                              "Previews//cat.png"};
    for (const auto& key : refused) {
        // Some of these keys are empty or contain a zero byte, so the messages show the quoted
        // form.
        const std::string shown = Engine::QuotedContentKey(key);
        auto size = Await(Service().GetDownloadSize(key));
        ASSERT_FALSE(size.ok()) << shown;
        EXPECT_NE(size.error().find("refused key"), std::string::npos) << shown << ": " << size.error();
        auto download = Await(Service().Download(key).task());
        ASSERT_FALSE(download.ok()) << shown;
        EXPECT_NE(download.error().find("refused key"), std::string::npos) << shown;
        auto load = Await(Service().Load(key, Engine::ContentKind::Bytes));
        ASSERT_FALSE(load.ok()) << shown;
        EXPECT_NE(load.error().find("refused key"), std::string::npos) << shown;
    }
    auto paths = host_->paths();
    // The single catalogue request comes from Update(). One key getting through would add a second
    // path.
    EXPECT_EQ(paths, std::vector<std::string>{"/content_catalog.json"});
    // "../outside.txt" taken relative to the cache folder would end up here.
    EXPECT_FALSE(fs::exists(temp_ / "outside.txt"));
    EXPECT_FALSE(fs::exists(cache() + "/files"));
}

TEST_F(ContentServiceTest, UrlTransformAppliesToEveryRequest) {
    // The catalogue names a host that does not exist; the transform sends everything to ours.
    const std::string fakeHost = "content.tintora.invalid";
    // Set directly so that Service() does not register the real catalogue URL.
    service_ = std::make_unique<ContentService>(cache());
    ASSERT_EQ(service_->AddRemoteCatalog("main", "https://" + fakeHost + "/content_catalog.json"), "");
    std::vector<std::string> asked;
    // The function refers to locals of this test, so every request has to end before the body
    // returns; the awaits below see to that.
    service_->SetUrlTransform([&](const std::string& url) {
        asked.push_back(url);
        std::string out = url;
        out.replace(out.find("https://" + fakeHost), fakeHost.size() + 8, host_->host());
        return out;
    });

    auto check = Await(service_->CheckForCatalogUpdates());
    ASSERT_TRUE(check.ok()) << check.error();
    EXPECT_EQ(check.value(), std::vector<std::string>{"main"});
    ASSERT_TRUE(Await(service_->UpdateCatalogs({"main"})).ok());
    auto download = Await(service_->Download("Previews/3/cat.png").task());
    ASSERT_TRUE(download.ok()) << download.error();
    // The check, the update and the download each ask once, and the transform gets the untouched
    // URL each time. The update fetches the catalogue again even though the check has just read
    // it.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://" + fakeHost + "/content_catalog.json",
                                               "https://" + fakeHost + "/content_catalog.json",
                                               "https://" + fakeHost + "/Previews/3/cat.png"}));
    EXPECT_EQ(RequestsFor("/Previews/3/cat.png"), 1);
}

// Tasks may outlive their service. Closing it has to end them with an error, or code waiting for
// them would wait forever.
TEST_F(ContentServiceTest, ClosingTheServiceFailsWhatIsInFlight) {
    Update();
    Engine::ContentDownload download = Service().Download("3/cat.asset");
    Engine::Task<std::vector<std::string>> check = Service().CheckForCatalogUpdates();
    EXPECT_GT(ContentService::pendingCount(), 0);
    service_.reset();
    // Frames still have to run after the reset, since the tasks may reach their end only there.
    ASSERT_TRUE(RunFramesUntil([&] { return download.isDone() && check.isDone(); }));
    EXPECT_FALSE(download.task().result().ok());
    EXPECT_FALSE(check.result().ok());
    EXPECT_EQ(ContentService::pendingCount(), 0);
}

}  // namespace
