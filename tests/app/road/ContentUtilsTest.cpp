// The content helper's roads with the real content service: cached content, a download with
// its progress, a failed size query and a failed download each followed by a retry, a server
// that goes away halfway, and a key that would leave the cache.
#include <atomic>

#include "RoadTestSupport.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/menu/dialogs/DialogsBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using Tintora::Dialogs::CommonUiManager;
using Tintora::Dialogs::DownloadingBundleDialog;
using Tintora::Menu::DialogsBuilder;
using Tintora::Utils::ContentUtils;

namespace {

// The folder part matters: the host and the cache both keep the file under "1".
const std::string kKey = "1/cat_color.svg";

// A run of seven characters repeated, so seed 'a' gives "abcdefgabc". Two seeds one apart differ
// at every position even at equal length, which lets a test tell right bytes from wrong ones.
std::string Bytes(size_t n, char seed) {
    std::string s(n, seed);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + static_cast<char>(i % 7));
    return s;
}

// Opening a picture can end in two ways, counted apart: cachedActions for content already there,
// downloaded for a finished download. The tests check both, so an action run by the wrong road
// shows up.
class ContentUtilsTest : public RoadTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::World::Get().BeginAwakeBatch();
        Engine::Transform* canvas = DialogsBuilder::BuildDialogCanvas("Dialogs", 90);
        ui = canvas->gameObject()->AddComponent<CommonUiManager>();
        dialog = DialogsBuilder::BuildDownloadingBundleDialog(canvas);
        ui->downloadDialog = dialog;
        Engine::World::Get().EndAwakeBatch();
        // Open goes through a static helper that is handed no dialog, so the manager has to be
        // registered before a test calls it.
        ContentUtils::SetUiManager(ui);
        dialog->onSuccessDownloaded = [this] { ++downloaded; };
        Frame();
    }

    // The helper, with an action counting the cached road.
    void Open(const std::string& key = kKey) {
        ContentUtils::DownloadAssetOrDoActionIfAlreadyLoaded(key, [this] { ++cachedActions; });
    }
    bool DialogShown() const { return dialog->gameObject()->activeSelf(); }
    // Active and fully opaque: a stage still fading in does not count as shown.
    bool LoadingShown() const {
        return dialog->loadingStage->gameObject()->activeSelf() && dialog->loadingStage->alpha == 1.0f;
    }
    // Also demands that the loading stage is off and at zero alpha, so waiting for this means
    // waiting until the change between the stages is complete.
    bool FailureShown() const {
        return dialog->notLoadedStage->gameObject()->activeSelf() && dialog->notLoadedStage->alpha == 1.0f &&
               !dialog->loadingStage->gameObject()->activeSelf() && dialog->loadingStage->alpha == 0.0f;
    }
    std::string Percent() const { return dialog->progressText->text(); }
    // Raises the button's event directly, so no pointer or hit test is involved.
    void ClickRetry() { dialog->retryButton->onClick.Raise(); }

    CommonUiManager* ui = nullptr;
    DownloadingBundleDialog* dialog = nullptr;
    int downloaded = 0;
    int cachedActions = 0;
};

// tintora-server for the roads that need no control over the bytes in flight.
class ContentUtilsServerTest : public ContentUtilsTest {
protected:
    // One server process serves the whole suite. Its folder has to exist first, and the teardown
    // goes the other way round so that the process is gone before its folder.
    static void SetUpTestSuite() {
        folder = std::make_unique<NetTest::TempFolder>();
        server = std::make_unique<RoadTest::ServerChild>(*folder / "server");
    }
    static void TearDownTestSuite() {
        server.reset();
        folder.reset();
    }
    void SetUp() override {
        ContentUtilsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test waits on a server
        // that is not there.
        ASSERT_GT(server->port, 0) << "tintora-server did not start";
        // The server outlives each test, so without this wipe its catalogue would still list the
        // pictures of the test before.
        std::filesystem::remove_all(server->content);
        std::filesystem::create_directories(server->content);
    }
    static inline std::unique_ptr<NetTest::TempFolder> folder;
    static inline std::unique_ptr<RoadTest::ServerChild> server;
};

}  // namespace

TEST_F(ContentUtilsServerTest, CachedContentRunsTheActionWithoutTheDialog) {
    // The file is put before MakeContent because the content service works from the catalogue it
    // has read. A file added later needs UpdateCatalogs, as in the retry test below.
    server->Put(kKey, Bytes(2000, 'a'));
    MakeContent(server->Url("/content_catalog.json"));
    bool fetched = false;
    // A failed download leaves the flag false, so the wait below fails instead of letting the test
    // go on with an empty cache.
    content->Download(kKey).task().Then([&](const Engine::TaskResult<void>& r) { fetched = r.ok(); });
    ASSERT_TRUE(RunFramesUntil([&] { return fetched; }));

    bool everShown = false;
    Open();
    // The dialog is sampled on every frame inside the wait, so one that flashes up briefly is
    // caught too. The extra frames afterwards would reveal an action run twice.
    ASSERT_TRUE(RunFramesUntil([&] {
        everShown = everShown || DialogShown();
        return cachedActions > 0;
    }));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(cachedActions, 1);
    EXPECT_EQ(downloaded, 0);
    EXPECT_FALSE(everShown);
}

TEST_F(ContentUtilsServerTest, ADownloadShowsTheDialogEndsAt100PercentAndOpensThePicture) {
    const std::string bytes = Bytes(300000, 'b');
    server->Put(kKey, bytes);
    MakeContent(server->Url("/content_catalog.json"));
    Open();
    ASSERT_TRUE(RunFramesUntil([&] { return DialogShown(); }));
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(dialog->notLoadedStage->gameObject()->activeSelf());
    // The dialog is already closed when these checks run, but its label and fills keep their last
    // values, so they can still be read. The action passed to Open does not run on this road; the
    // success event takes its place.
    ASSERT_TRUE(RunFramesUntil([&] { return downloaded > 0; }));
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FLOAT_EQ(dialog->progressFill->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->progressIcon->fillAmount(), 1.0f);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(cachedActions, 0);
    EXPECT_EQ(CoreTest::Read(CachedPath(kKey)), bytes);
}

TEST_F(ContentUtilsServerTest, AFailedSizeQueryShowsTheRetryStageAndRetryDownloadsOnceTheHostHasIt) {
    // The host does not list the picture yet.
    server->Put("1/other.svg", "x");
    MakeContent(server->Url("/content_catalog.json"));
    Open();
    ASSERT_TRUE(RunFramesUntil([&] { return DialogShown() && FailureShown(); }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(DialogShown()) << "the dialog never closes by itself after a failure";
    EXPECT_EQ(cachedActions, 0);
    EXPECT_EQ(downloaded, 0);

    // The order counts: the host gets the file, the catalogue is read again, and only then can the
    // retry find the key.
    server->Put(kKey, Bytes(5000, 'c'));
    ASSERT_TRUE(UpdateCatalogs());
    ClickRetry();
    // No frame passes between the click and these checks, so the switch of stages and the reset to
    // 0% must happen within the click itself.
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(Percent(), "0%");
    ASSERT_TRUE(RunFramesUntil([&] { return downloaded > 0; }));
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(cachedActions, 0);
}

TEST_F(ContentUtilsServerTest, AFailedDownloadShowsTheRetryStageKeepsNothingAndRetryStartsOverFromZero) {
    const std::string good = Bytes(40000, 'd');
    server->Put(kKey, good);
    MakeContent(server->Url("/content_catalog.json"));
    // The host now serves other bytes than its catalogue promises.
    CoreTest::Write(server->content + "/" + kKey, Bytes(40000, 'e'));
    // Both bodies are 40000 bytes long, so comparing sizes would notice nothing. The failure has
    // to come from a check of the content, and the rejected bytes must not stay in the cache.
    Open();
    ASSERT_TRUE(RunFramesUntil([&] { return DialogShown() && FailureShown(); }));
    EXPECT_EQ(downloaded, 0);
    EXPECT_TRUE(CachedFiles().empty());

    // The catalogue was made from these bytes, so putting them back is enough and no catalogue
    // update is needed.
    CoreTest::Write(server->content + "/" + kKey, good);
    ClickRetry();
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(Percent(), "0%");
    // A second failure also ends the wait, and the count below then reports it at once instead of
    // after a timeout.
    ASSERT_TRUE(RunFramesUntil([&] { return downloaded > 0 || FailureShown(); }));
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(CoreTest::Read(CachedPath(kKey)), good);
}

TEST_F(ContentUtilsServerTest, APicturesSurroundingsComeWithItsAssetAndCountForCached) {
    const std::string asset = "1/owl_color.asset", front = "1/owl_color_raster_front.png";
    server->Put(asset, Bytes(30000, 'g'));
    server->Put(front, Bytes(50000, 'h'));
    server->Put("1/owl_color_other.png", "x");
    MakeContent(server->Url("/content_catalog.json"));
    // An asset brings along the raster front that shares its base name, but not
    // "owl_color_other.png". The relation goes one way: asking for the front gives the front
    // alone.
    EXPECT_EQ(DownloadingBundleDialog::Dependencies(*content, asset), (std::vector<std::string>{asset, front}));
    EXPECT_EQ(DownloadingBundleDialog::Dependencies(*content, front), (std::vector<std::string>{front}));

    // The asset alone in the cache is not enough to open the picture.
    bool fetched = false;
    content->Download(asset).task().Then([&](const Engine::TaskResult<void>& r) { fetched = r.ok(); });
    ASSERT_TRUE(RunFramesUntil([&] { return fetched; }));
    // The asset is cached and its front is not, so the download road must run. Counting only the
    // asset as cached would raise cachedActions here.
    Open(asset);
    ASSERT_TRUE(RunFramesUntil([&] { return downloaded > 0 || FailureShown(); }));
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(cachedActions, 0);
    EXPECT_EQ(CoreTest::Read(CachedPath(front)), Bytes(50000, 'h'));
    EXPECT_FALSE(std::filesystem::exists(CachedPath("1/owl_color_other.png")));

    // Now everything is there: the picture opens at once.
    Open(asset);
    // The count of 1 is left from the first opening, so it shows that nothing was downloaded this
    // time.
    ASSERT_TRUE(RunFramesUntil([&] { return cachedActions > 0; }));
    EXPECT_EQ(downloaded, 1);
}

TEST_F(ContentUtilsServerTest, AKeyThatWouldLeaveTheCacheIsRefusedWithTheRetryStage) {
    server->Put(kKey, "x");
    MakeContent(server->Url("/content_catalog.json"));
    // Three ways to a bad path: up through the parent, an absolute path and an empty segment. Each
    // is refused inside Open, since no frame runs before the checks, and the capture is new for
    // each key, so each must log its own error.
    for (const std::string key : {"../1/cat_color.svg", "/etc/passwd", "1//cat.svg"}) {
        SCOPED_TRACE(key);
        Engine::LogCapture log;
        Open(key);
        EXPECT_TRUE(DialogShown());
        EXPECT_TRUE(FailureShown());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "refused"));
        // Without this the next key would find the dialog still open and its check would pass for
        // the wrong reason.
        dialog->CloseDialogInstantly();
    }
    EXPECT_EQ(cachedActions, 0);
}

namespace {

// A host that sends half of the picture, then stalls until told to go on or to stop.
class HalfwayServerTest : public ContentUtilsTest {
protected:
    void SetUp() override {
        ContentUtilsTest::SetUp();
        // The handlers below run on server threads and read bytes and catalogText through this, so
        // both are filled before the server starts.
        bytes = Bytes(200000, 'f');
        // Needed only to build the catalogue. The folder is gone when SetUp returns, and the host
        // then serves from memory.
        NetTest::TempFolder files;
        std::filesystem::create_directories(files / "1");
        CoreTest::Write(files / kKey, bytes);
        auto built = Engine::ContentCatalog::BuildFromFolder(files / "", 1);
        ASSERT_TRUE(built.ok()) << built.error;
        catalogText = built.catalog.ToText();
        server.server().Get("/content_catalog.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(catalogText, "application/json");
        });
        server.server().Get("/" + kKey, [this](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again until all bytes are out. The call at offset 0
            // writes 100000 of the 200000 bytes; the one at offset 100000 reports halfSent and
            // waits at the gate, then sends the rest, or returns false to break off the transfer.
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = bytes.size() / 2;
                                         if (offset < half) return sink.write(bytes.data(), half);
                                         halfSent = true;
                                         server.gate.Wait();
                                         if (stop) return false;
                                         return sink.write(bytes.data() + offset, bytes.size() - offset);
                                     });
        });
        server.Start();
        MakeContent(server.Url("/content_catalog.json"));
    }
    void TearDown() override {
        // The client side ends before the server it talks to, and both end before the base fixture
        // takes the objects down.
        Engine::Http::Shutdown();
        server.Stop();
        ContentUtilsTest::TearDown();
    }

    std::string bytes, catalogText;
    // Shared between the test and the server's threads: the handler sets halfSent, the test sets
    // stop.
    std::atomic<bool> halfSent{false}, stop{false};
    // Declared last and so destroyed first, while the strings and flags its handlers use still
    // exist.
    NetTest::TestServer server;
};

}  // namespace

TEST_F(HalfwayServerTest, TheProgressFillAndPercentFollowTheBytes) {
    Open();
    // Bytes sent are not yet bytes received, so the wait also asks for a percentage above 0. The
    // short run after it lets the rest of the half arrive: 100000 of 200000 is 50%.
    ASSERT_TRUE(RunFramesUntil([&] { return halfSent.load() && Percent() != "0%"; }));
    RunFor(0.1);
    EXPECT_EQ(Percent(), "50%");
    EXPECT_NEAR(dialog->progressFill->fillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(dialog->progressIcon->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(downloaded, 0);
    server.gate.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return downloaded > 0; }));
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FALSE(DialogShown());
}

TEST_F(HalfwayServerTest, AServerStoppedHalfwayLeavesNoPartialFileAndTheRetryStage) {
    Open();
    ASSERT_TRUE(RunFramesUntil([&] { return halfSent.load() && Percent() != "0%"; }));
    // The flag has to be set before the gate opens, or the handler would wake up and send the
    // second half. The gate opens before Stop so that the handler is not left waiting.
    stop = true;
    server.gate.Open();
    server.Stop();
    ASSERT_TRUE(RunFramesUntil([&] { return FailureShown(); }));
    EXPECT_EQ(downloaded, 0);
    EXPECT_EQ(cachedActions, 0);
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(CachedFiles().empty());
    // Nothing half-written anywhere in the cache either.
    std::error_code ec;
    // Looks for a file of exactly 100000 bytes, the part that was sent, whatever its name. With
    // the error code a cache folder that does not exist gives an empty walk instead of an
    // exception.
    for (const auto& e : std::filesystem::recursive_directory_iterator(*dir / "cache", ec))
        if (e.is_regular_file()) { EXPECT_NE(e.file_size(), bytes.size() / 2) << e.path(); }
}
