// The catalogue refresh on the real content service, with and without the host override.
#include "ManagersTestSupport.hpp"
#include "app/core/Remote/ContentCatalogManager.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using Tintora::Remote::ContentCatalogManager;
using Tintora::Utils::GameSessionData;

namespace {

// Names under .invalid never resolve, so a request to this host can succeed only if the override
// redirects it.
const std::string kDefaultHost = "content.tintora.invalid";
// One entry is enough to recognise the catalogue. The digest is merely 64 letters, the length of a
// SHA-256 in hex, since these tests refresh the catalogue and never fetch the picture.
const std::string kCatalog = R"({"version":2,"entries":[{"key":"Previews/1/cat_color.png","size":3,"sha256":")" +
                             std::string(64, 'a') + R"(","path":"Previews/1/cat_color.png"}]})";

// The fixture joins a local HTTP server, a real content service caching inside the test's data
// folder, and the manager under test.
class ContentCatalogManagerTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the data folder used for the cache below belongs to
        // it.
        Fixture::SetUp();
        // The route is registered before the server starts, so no request can arrive ahead of it.
        server.server().Get("/content_catalog.json", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content(kCatalog, "application/json");
        });
        server.Start();
        content = std::make_unique<Engine::ContentService>(*dir / "cache");
        manager = Engine::GameObject::Create("ContentCatalogManager")->AddComponent<ContentCatalogManager>();
        manager->content = content.get();
        manager->defaultHost = kDefaultHost;
    }
    void TearDown() override {
        Engine::Http::Shutdown();  // closes kept-alive connections, so the server stops at once
        server.Stop();
        content.reset();
        Fixture::TearDown();
    }
    // The host the default name stands for in this test: the local server.
    std::string LocalHost() const { return server.Url(""); }

    NetTest::TestServer server;
    // The count is atomic because the server's handlers run on its own threads while the test
    // reads it from another.
    std::atomic<int> served{0};
    std::unique_ptr<Engine::ContentService> content;
    ContentCatalogManager* manager = nullptr;
};

}  // namespace

TEST_F(ContentCatalogManagerTest, OverriddenHostServesTheRefreshAndTheFlagIsSetAfterIt) {
    // The override has to be in place before the update starts, as the catalogue is registered
    // under the default host.
    GameSessionData::overrideHost = LocalHost();
    GameSessionData::needOverrideHost = true;
    // An empty result means the catalogue was accepted; a failure would come back as text.
    ASSERT_EQ(content->AddRemoteCatalog("main", "https://" + kDefaultHost + "/content_catalog.json"), "");
    Engine::LogCapture log;
    manager->UpdateContentCatalogs();
    // The refresh is not finished when the call returns. Frames have to run before the flag is
    // set.
    EXPECT_FALSE(GameSessionData::wasContentCatalogUpdated);
    ASSERT_TRUE(RunFramesUntil([] { return GameSessionData::wasContentCatalogUpdated; }));
    EXPECT_GE(served.load(), 1);
    // This must stop the test on null, because the next line reads through the pointer.
    ASSERT_NE(content->remoteCatalog("main"), nullptr);
    EXPECT_EQ(content->remoteCatalog("main")->entries.at(0).key, "Previews/1/cat_color.png");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Content] Start updating catalog."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[Content] Host " + kDefaultHost + " was override to " + LocalHost() + "."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Content] Catalog was updated."));
}

TEST_F(ContentCatalogManagerTest, WithoutOverrideTheServiceIsNotHookedAndAFailedCheckStillEnds) {
    // The default name does not resolve and nothing rewrites it: the check fails, the flag comes.
    ASSERT_EQ(content->AddRemoteCatalog("main", "https://" + kDefaultHost + "/content_catalog.json"), "");
    Engine::LogCapture log;
    manager->UpdateContentCatalogs();
    // The flag means that the update has ended, not that it succeeded, so code waiting on it is
    // released after a failure too.
    ASSERT_TRUE(RunFramesUntil([] { return GameSessionData::wasContentCatalogUpdated; }));
    EXPECT_EQ(served.load(), 0);
    EXPECT_EQ(content->remoteCatalog("main"), nullptr);
    EXPECT_FALSE(log.Contains("was override to"));
}

// Rewrite is static and needs neither server nor service. The session data is static as well, so
// it is reset before and after to keep the override away from other tests.
TEST(ContentCatalogManagerUrlTest, OnlyTheDefaultHostIsRewritten) {
    GameSessionData::Reset();
    GameSessionData::needOverrideHost = true;
    struct Case {
        std::string overrideHost, url, expected;
    };
    // A bare host keeps the https scheme of the url, an override with its own scheme and port
    // replaces that too, and a url on another host is returned unchanged.
    for (const Case& c : {
             Case{"content2.tintora.invalid", "https://content.tintora.invalid/1/cat.svg",
                  "https://content2.tintora.invalid/1/cat.svg"},
             Case{"http://127.0.0.1:8080", "https://content.tintora.invalid/1/cat.svg",
                  "http://127.0.0.1:8080/1/cat.svg"},
             Case{"content2.tintora.invalid", "https://other.example/1/cat.svg", "https://other.example/1/cat.svg"},
         }) {
        SCOPED_TRACE(c.url);
        GameSessionData::overrideHost = c.overrideHost;
        EXPECT_EQ(ContentCatalogManager::Rewrite(c.url, "content.tintora.invalid"), c.expected);
    }
    GameSessionData::Reset();
}
