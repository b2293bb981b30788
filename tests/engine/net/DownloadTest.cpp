/*
 * Runs downloads against a local server and checks both the answer and what is left on disk.
 * Routes are registered before the server starts; a test then either lets Fetch run frames until
 * the callback has come, or keeps the handle and steps frames itself to look at a transfer stopped
 * halfway. The gate links the two sides: a handler blocks on it in a server thread until the test
 * opens it. The rule under test is that the target path holds either its old state or the complete
 * new file, with partial data kept under another name.
 */
#include <atomic>
#include <string>

#include "engine/net/Http.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using namespace Engine;
using namespace NetTest;

namespace {

constexpr size_t kSize = 300000;

// i * 7 alone would repeat every 256 bytes, so i / 251 shifts the pattern and makes a misplaced or
// repeated block visible. Byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
std::string Payload() {
    std::string s(kSize, '\0');
    for (size_t i = 0; i < kSize; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

class DownloadTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        auto& s = server_.server();
        s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Payload(), "application/octet-stream");
        });
        // Sends the first half, then holds the rest back until the gate opens.
        s.Get("/halfthenwait", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kSize, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         static const std::string data = Payload();
                                         // The provider is called again with the offset reached so
                                         // far. At offset 0 it writes bytes up to 150000 and
                                         // returns; at 150000 it blocks here, then writes the rest
                                         // up to 300000.
                                         if (offset == kSize / 2) server_.gate.Wait();
                                         const size_t end = offset < kSize / 2 ? kSize / 2 : kSize;
                                         sink.write(data.data() + offset, end - offset);
                                         return true;
                                     });
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Start();
    }

    TestServer server_;
    TempFolder folder_;
};

TEST_F(DownloadTest, ProgressReachesTheTotalAndTheFileAppearsWhole) {
    const std::string target = folder_ / "sub/dir/asset.bin";
    auto out = std::make_shared<Outcome>();
    HttpHandle h = Http::Download(server_.Url("/halfthenwait"), target, Into(out));
    // -1 means the length is not known yet; the reply's Content-Length replaces it.
    EXPECT_EQ(h.totalBytes(), -1);

    // With the gate closed no more than 150000 of the 300000 bytes can arrive, so progress rests
    // at 0.5 while the checks below run.
    ASSERT_TRUE(RunFramesUntil([&] { return h.receivedBytes() >= kSize / 2; }));
    EXPECT_EQ(h.totalBytes(), static_cast<int64_t>(kSize));
    EXPECT_NEAR(h.progress(), 0.5f, 0.01f);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(out->calls, 0);

    server_.gate.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return out->calls > 0; }));
    const HttpResponse& r = *out->response;
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.receivedBytes, kSize);
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(h.receivedBytes(), kSize);
    EXPECT_FLOAT_EQ(h.progress(), 1.0f);
    EXPECT_EQ(ReadText(target), Payload());
    // A single entry proves that the temporary file is gone; the value-initialised iterator marks
    // the end of the listing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "sub/dir"), {}), 1);
}

TEST_F(DownloadTest, ReplacesAnExistingFile) {
    const std::string target = folder_ / "asset.bin";
    WriteText(target, "old");
    HttpResponse r = Fetch([&](Http::Callback cb) { return Http::Download(server_.Url("/file"), target, cb); });
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(ReadText(target), Payload());
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"asset.bin"});
}

TEST_F(DownloadTest, FailureLeavesTheExistingFileUntouched) {
    // Promises 1000 bytes but sends 16 and closes, so the transfer breaks after a good status
    // line.
    RawServer cutShort("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a few bytes");
    const struct {
        std::string url;
        HttpOptions options;
        HttpResult result;
    } cases[] = {
        {server_.Url("/missing"), {}, HttpResult::ProtocolError},
        {cutShort.Url("/"), {}, HttpResult::ConnectionError},
        {server_.Url("/file"), {.maxBodyBytes = 1000}, HttpResult::DataProcessingError},
    };
    const std::string target = folder_ / "asset.bin";
    WriteText(target, "old");
    // The same target serves all three cases, so each one also relies on the earlier ones having
    // left "old" in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResponse r = Fetch([&](Http::Callback cb) { return Http::Download(c.url, target, cb, c.options); });
        EXPECT_EQ(r.result, c.result);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(ReadText(target), "old");
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"asset.bin"});
    }
}

TEST_F(DownloadTest, UnwritableTargetIsADataError) {
    // A regular file stands where the target's parent folder would have to be, so the folder can't
    // be created.
    WriteText(folder_ / "plain", "a file, not a folder");
    HttpResponse r =
        Fetch([&](Http::Callback cb) { return Http::Download(server_.Url("/file"), folder_ / "plain/asset.bin", cb); });
    EXPECT_EQ(r.result, HttpResult::DataProcessingError);
    EXPECT_NE(r.error.find("plain/asset.bin"), std::string::npos) << r.error;
}

TEST_F(DownloadTest, AbortRemovesThePartialFile) {
    const std::string target = folder_ / "asset.bin";
    auto out = std::make_shared<Outcome>();
    HttpHandle h = Http::Download(server_.Url("/halfthenwait"), target, Into(out));
    ASSERT_TRUE(RunFramesUntil([&] { return h.receivedBytes() >= kSize / 2; }));
    EXPECT_EQ(folder_.Names().size(), 1u);  // the temporary file

    h.Abort();
    // The gate is still closed here, so the cleanup can't depend on the server finishing its
    // reply.
    ASSERT_TRUE(RunFramesUntil([&] { return folder_.Names().empty(); }));
    server_.gate.Open();
    // Frames after the gate opens give a late delivery the chance to show itself.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(out->calls, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
