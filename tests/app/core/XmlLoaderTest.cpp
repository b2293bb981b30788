/*
 * Runs the download of the tags and the picture list against a local HTTP server and checks which
 * answers may replace the cached files. The fixture writes old copies, and its callbacks count
 * parses and failed loads. A test registers its answers with Serve, then calls Load, which starts
 * the server, fills in the addresses still unset and runs frames until the parse is asked for. The
 * tags are fetched first, and the picture list only if they were good. The last tests call the
 * address rewriting and the text check directly, without a server.
 */
#include <gtest/gtest.h>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/app/core/CoreTestSupport.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using namespace Tintora;
using Remote::XmlLoader;
using Utils::GameSessionData;

namespace {

// The new and old texts name different pages and pictures, so reading a cached file back tells
// which of the two it holds.
const std::string kTags = CoreTest::TagsXml({{"animals", 1}});
const std::string kData = CoreTest::DataXml({{"cat_color", 1, {{"animals", 0}}}});
const std::string kOldTags = CoreTest::TagsXml({{"old", 1}});
const std::string kOldData = CoreTest::DataXml({{"old_color", 1, {{"old", 0}}}});

class XmlLoaderTest : public NetTest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        dir = std::make_unique<CoreTest::DataFolder>();
        CoreTest::Write(*dir / "my_tags.xml", kOldTags);
        CoreTest::Write(*dir / "my_data.xml", kOldData);
        loader = Engine::GameObject::Create("XmlLoader")->AddComponent<XmlLoader>();
        loader->config = &config;
        loader->timeout = 5;
        loader->onXmlDataNotLoaded = [this] { ++notLoaded; };
        // Counts the parse instead of doing it; a test that wants the parsed result calls
        // LoadLocalItemsData itself.
        loader->loadLocalItemsData = [this] { ++parsed; };
    }
    void TearDown() override {
        NetFixture::TearDown();  // closes the client's kept-alive connections first
        server.Stop();
        dir.reset();
    }
    void Serve(const std::string& path, int status, const std::string& body) {
        // Captures by value because the handler runs when a request arrives, after Serve has
        // returned and the strings its arguments refer to may be gone.
        server.server().Get(path, [=](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/xml");
        });
    }
    // Starts the server (its port is known from then on) and the load.
    void Load(const std::function<void()>& afterStart = {}) {
        server.Start();
        // Only an empty address is filled in, so a test can set its own before calling Load.
        if (loader->tagsAndroid.empty()) loader->tagsAndroid = server.Url("/my_tags.xml");
        if (loader->dataAndroid.empty()) loader->dataAndroid = server.Url("/my_data.xml");
        // The one moment when the port is known and the load has not begun, for settings that need
        // the server's address.
        if (afterStart) afterStart();
        loader->LoadXmlData();
        ASSERT_TRUE(RunFramesUntil([&] { return parsed > 0; }));
        // The extra frames give a wrongly repeated parse the time to show up before the count is
        // compared.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(parsed, 1);
    }

    NetTest::TestServer server;
    std::unique_ptr<CoreTest::DataFolder> dir;
    Configs::GameConfig config;
    XmlLoader* loader = nullptr;
    int notLoaded = 0;
    int parsed = 0;
};

}  // namespace

TEST_F(XmlLoaderTest, BothAnswersReplaceTheCachedFilesThenTheParseRuns) {
    Serve("/my_tags.xml", 200, kTags);
    Serve("/my_data.xml", 200, kData);
    Engine::LogCapture log;
    Load();
    EXPECT_EQ(CoreTest::Read(*dir / "my_tags.xml"), kTags);
    EXPECT_EQ(CoreTest::Read(*dir / "my_data.xml"), kData);
    EXPECT_EQ(notLoaded, 0);
    EXPECT_TRUE(log.Contains("Load xml Tags from url - " + server.Url("/my_tags.xml")));
    EXPECT_TRUE(log.Contains("Load xml Data from url - " + server.Url("/my_data.xml")));
    // Parses the files just written, so the new text is shown to be usable as well as stored.
    EXPECT_EQ(XmlLoader::LoadLocalItemsData(false)->allItems.at(0)->itemName, "cat_color");
}

struct BadAnswer {
    const char* what;
    int status;
    std::string body;
    // gtest uses this to print the parameter; the short label keeps whole XML bodies out of the
    // test output.
    friend void PrintTo(const BadAnswer& c, std::ostream* os) { *os << c.what; }
};

class XmlLoaderBadTags : public XmlLoaderTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(XmlLoaderBadTags, NeverReplacesTheCachedFileAndParsesAtOnce) {
    Serve("/my_tags.xml", GetParam().status, GetParam().body);
    Serve("/my_data.xml", 200, kData);
    Engine::LogCapture log;
    Load();
    EXPECT_EQ(CoreTest::Read(*dir / "my_tags.xml"), kOldTags);
    EXPECT_EQ(CoreTest::Read(*dir / "my_data.xml"), kOldData);  // the picture list is not asked for
    EXPECT_EQ(notLoaded, 1);
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1);
    // A refused answer must not leave a temporary file behind in the data folder either.
    for (const std::string& name : dir->Names()) EXPECT_EQ(name.find("tmp"), std::string::npos) << name;
}

// Each row fails for one reason. "picture list" is well-formed XML with the wrong root, and "http
// error" carries perfectly good tags, so only its status can refuse it.
INSTANTIATE_TEST_SUITE_P(Answers, XmlLoaderBadTags,
                         ::testing::Values(BadAnswer{"html", 200, "<html><body>Service unavailable</body></html>"},
                                           BadAnswer{"truncated", 200, kTags.substr(0, kTags.size() / 2)},
                                           BadAnswer{"empty", 200, ""}, BadAnswer{"picture list", 200, kData},
                                           BadAnswer{"http error", 500, kTags}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // Test names may hold only letters, digits and underscores, so "http
                             // error" becomes http_error.
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(XmlLoaderTest, ABadPictureListKeepsTheCachedOneButTheGoodTagsAreKept) {
    Serve("/my_tags.xml", 200, kTags);
    Serve("/my_data.xml", 200, "<!DOCTYPE html><html>oops");
    Engine::LogCapture log;
    Load();
    EXPECT_EQ(CoreTest::Read(*dir / "my_tags.xml"), kTags);
    EXPECT_EQ(CoreTest::Read(*dir / "my_data.xml"), kOldData);
    // Stays 0, unlike with bad tags, where it is 1: a refused picture list is logged, but this
    // callback is not called for it.
    EXPECT_EQ(notLoaded, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cached file kept"));
}

TEST_F(XmlLoaderTest, AnUnreachableHostFallsBackToTheCachedFiles) {
    // Set before Load, which therefore leaves it alone; the port is one that refuses connections.
    loader->tagsAndroid = "http://127.0.0.1:" + std::to_string(NetTest::RefusingPort()) + "/my_tags.xml";
    Engine::LogCapture log;
    Load();
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(CoreTest::Read(*dir / "my_tags.xml"), kOldTags);
    // One error and not two, because the picture list is not requested once the tags have failed.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(XmlLoaderTest, OfflineDataSkipsTheDownload) {
    config.useOfflineData = true;
    loader->tagsAndroid = loader->dataAndroid = "http://127.0.0.1:1/never";
    // Called directly, not through Load: no server is needed, and as no frame runs before the
    // checks, the parse must have been asked for within this call.
    loader->LoadXmlData();
    EXPECT_EQ(Engine::Http::pendingCount(), 0);
    EXPECT_EQ(parsed, 1);
    EXPECT_EQ(notLoaded, 1);
}

TEST_F(XmlLoaderTest, TheSessionOverrideHostServesTheDownloads) {
    Serve("/my_tags.xml", 200, kTags);
    Serve("/my_data.xml", 200, kData);
    // The .invalid ending is reserved and never resolves, so the files can arrive only if the
    // override was applied.
    loader->defaultHost = "content.tintora.invalid";
    loader->tagsAndroid = "https://content.tintora.invalid/my_tags.xml";
    loader->dataAndroid = "https://content.tintora.invalid/my_data.xml";
    Load([&] {
        // Done in the callback because the server's address is not known until it has started.
        GameSessionData::needOverrideHost = true;
        GameSessionData::overrideHost = server.Url("");
    });
    EXPECT_EQ(CoreTest::Read(*dir / "my_data.xml"), kData);
}

struct OverrideCase {
    bool need;
    std::string overrideHost, url, expected;
    friend void PrintTo(const OverrideCase& c, std::ostream* os) {
        *os << (c.need ? c.overrideHost : "no override") << " " << c.url;
    }
};

class HostOverride : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(HostOverride, RewritesOnlyWhenTheSessionSaysSo) {
    GameSessionData::needOverrideHost = GetParam().need;
    GameSessionData::overrideHost = GetParam().overrideHost;
    // A non-fatal check, so that Reset below is reached even on a mismatch. The override is static
    // and would otherwise carry over into later tests.
    EXPECT_EQ(XmlLoader::ApplyHostOverride(GetParam().url, "a.invalid"), GetParam().expected);
    GameSessionData::Reset();
}

// The first row has an override host set but the flag off, so the flag decides. A bare host keeps
// the https of the address, while one with a scheme replaces scheme, host and port together. The
// path stays in each case, and an address on a host other than the default is left alone.
INSTANTIATE_TEST_SUITE_P(
    Urls, HostOverride,
    ::testing::Values(OverrideCase{false, "b.invalid", "https://a.invalid/x.xml", "https://a.invalid/x.xml"},
                      OverrideCase{true, "b.invalid", "https://a.invalid/x.xml", "https://b.invalid/x.xml"},
                      OverrideCase{true, "http://127.0.0.1:8080", "https://a.invalid/x.xml",
                                   "http://127.0.0.1:8080/x.xml"},
                      OverrideCase{true, "b.invalid", "https://other.invalid/x.xml", "https://other.invalid/x.xml"}));

TEST(CatalogueTextTest, OnlyWellFormedXmlWithTheExpectedRoot) {
    std::string why;
    EXPECT_TRUE(XmlLoader::IsCatalogueText(kTags, "tags", why));
    // A catalogue that lists nothing would blank the gallery: it is refused like one that is broken.
    for (const char* empty : {"<data/>", "<data>\n</data>", "<data><other/></data>"}) {
        EXPECT_FALSE(XmlLoader::IsCatalogueText(empty, "data", why)) << empty;
        // The reason must name the element that was looked for, as the text itself is well-formed
        // and has the right root.
        EXPECT_NE(why.find("<picture>"), std::string::npos) << why;
    }
    EXPECT_FALSE(XmlLoader::IsCatalogueText("<tags></tags>", "tags", why));
    EXPECT_FALSE(XmlLoader::IsCatalogueText(kTags, "data", why));
    // Here the reason names the root that was found, not the one expected.
    EXPECT_NE(why.find("<tags>"), std::string::npos) << why;
    // In turn: only white space, an element left open, no markup at all, and an end tag that does
    // not match.
    for (const std::string& bad :
         {std::string(" \n"), std::string("<data>"), std::string("plain text"), std::string("<data></dat>")})
        EXPECT_FALSE(XmlLoader::IsCatalogueText(bad, "data", why)) << bad;
}
