// The app's own HTTP client (libcurl under Engine::Http) against the server: a publication, a
// like, the counts and the list, as the community client sends them, and a kept-alive
// connection that the server closed while idle.
#include <gtest/gtest.h>

#include "ServerTestSupport.hpp"
#include "engine/net/Digest.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

namespace {

using namespace std::chrono_literals;
using Engine::Http;
using Engine::HttpForm;
using Engine::HttpResponse;

const std::string User = "0f8fad5b-d9cb-469f-a165-70867728950e";

class EngineClientTest : public NetTest::NetFixture {
protected:
    void Start(const std::function<void(Tintora::Server::ServerSettings&)>& tweak) {
        server = std::make_unique<ServerTest::LocalServer>(temp.path(), tweak);
        ASSERT_TRUE(server->ok()) << server->error;
        base = "http://127.0.0.1:" + std::to_string(server->port()) + "/" + ServerTest::Segment + "/uploader";
    }
    HttpResponse Get(const std::string& url) {
        return Fetch([&](Http::Callback cb) { return Http::Get(url, cb, {.timeoutSeconds = 4}); });
    }
    HttpResponse Post(const std::string& url, HttpForm form) {
        return Fetch([&](Http::Callback cb) { return Http::Post(url, std::move(form), cb, {.timeoutSeconds = 10}); });
    }

    ServerTest::TempFolder temp;
    std::unique_ptr<ServerTest::LocalServer> server;
    std::string base;
    const std::string readDigest = Engine::Md5Hex(ServerTest::ReadKey);
    const std::string writeDigest = Engine::Md5Hex(ServerTest::WriteKey);
};

TEST_F(EngineClientTest, PublishesLikesAndReadsBackThroughTheAppsClient) {
    Start(nullptr);
    // Large enough that curl asks to continue before it sends the body.
    const std::string png = ServerTest::PngBytes("art", 2u * 1024u * 1024u);
    HttpResponse upload = Post(base + "/", HttpForm{}
                                               .AddFile("myimage", png, User + ".png", "image/png")
                                               .AddField("secret_key", writeDigest)
                                               .AddField("picture_id", "3_color_cat"));
    ASSERT_TRUE(upload.ok()) << upload.error;
    const std::string url = base + "/files/3_color_cat/" + User + ".png";
    EXPECT_EQ(upload.body, url);

    HttpResponse like = Post(base + "/liker.php", HttpForm{}
                                                      .AddFile("likeimage", "", User, "text/txt")
                                                      .AddField("secret_key", writeDigest)
                                                      .AddField("picture_id", "3_color_cat"));
    ASSERT_TRUE(like.ok()) << like.error;
    EXPECT_EQ(like.body, "like counted\n");

    HttpResponse counts = Get(base + "/liker.php?pic_id=3_color_cat&file_name=" + User + "&secret_key=" + readDigest);
    ASSERT_TRUE(counts.ok()) << counts.error;
    EXPECT_EQ(counts.body, "1|0");

    HttpResponse list = Get(base + "/?get_by=picture_id&pic_id=3_color_cat&secret_key=" + readDigest);
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(list.body, "{\"files\":[{\"dislikes\":\"0\",\"likes\":\"1\",\"url\":\"" + url + "\"}]}");

    HttpResponse image = Get(url);
    ASSERT_TRUE(image.ok()) << image.error;
    EXPECT_EQ(image.body, png);

    // A refusal arrives as an error status, not as a success.
    HttpResponse refused = Post(base + "/", HttpForm{}
                                                .AddFile("myimage", png, User + ".png", "image/png")
                                                .AddField("secret_key", readDigest)
                                                .AddField("picture_id", "3_color_cat"));
    EXPECT_EQ(refused.result, Engine::HttpResult::ProtocolError);
    EXPECT_EQ(refused.status, 403);
}

TEST_F(EngineClientTest, AConnectionTheServerClosedWhileIdleIsNotReusedByTheClient) {
    Start([](auto& s) { s.idleTimeout = 200ms; });
    ServerTest::WriteFile(temp.path() / "content" / "my_tags.xml", "<tags/>");
    const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/my_tags.xml";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HttpResponse r = Get(url);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.body, "<tags/>");
        // Past the idle limit: the server has closed the connection curl keeps in its pool.
        std::this_thread::sleep_for(600ms);
        EXPECT_TRUE(WaitUntil([&] { return server->server->OpenConnections() == 0; }, 5.0));
    }
}

}  // namespace
