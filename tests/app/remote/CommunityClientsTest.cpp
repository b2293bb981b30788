// The community clients against tintora-server on 127.0.0.1: lists, like counts, likes and
// uploads with the digests, the host override, and answers that must count as failures.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunityRecords.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/ImageLiker.hpp"
#include "app/remote/ImageUploader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/Digest.hpp"
#include "tests/app/road/RoadTestSupport.hpp"

using Tintora::Remote::CommunityEndpoint;
using Tintora::Remote::CommunityImagesLoader;
using Tintora::Remote::CommunityRecords;
using Tintora::Remote::ImageUploader;
using Tintora::Remote::UploadedData;
using Tintora::Utils::GameSessionData;

namespace {

// Only the 8 signature bytes are real PNG data; 64 filler bytes follow, 72 in all. That is enough
// here, as these tests send the image but do not decode it.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x');

// An in-process server for answers tintora-server never gives.
class OddServer {
public:
    OddServer() {
        // The port is bound before the thread starts, so Host() can be used as soon as the
        // constructor returns, and the system picks a free port.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OddServer() {
        // Stopping the server makes the listen call return, which lets the join finish. The thread
        // must be joined before its member is destroyed, or the program terminates.
        server.stop();
        thread.join();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Runs each test against a real server process of its own, and records what the clients report
// through the two CommunityRecords hooks. The helpers turn the callback style of the clients into
// plain calls: they start a request, run frames until an answer is in, and return it.
class CommunityClientsTest : public RoadTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        CommunityEndpoint::Reset();
        // The hooks outlive the fixture object but capture it, which is why TearDown sets them
        // back to null.
        CommunityRecords::addRatedImage = [this](const std::string& p, const std::string& f) {
            rated.push_back(p + "/" + f);
        };
        CommunityRecords::addPublishedImage = [this](const std::string& url) { published.push_back(url); };
        server = std::make_unique<RoadTest::ServerChild>(dir->path);
        // A fatal failure in SetUp skips the test body, so no test runs against a server that did
        // not start.
        ASSERT_GT(server->port, 0);
        // This has to come after the Reset above, and after the server has started, because the
        // port is known only then.
        CommunityEndpoint::SetDefaultHost("http://127.0.0.1:" + std::to_string(server->port));
        loader = Engine::GameObject::Create("CommunityImagesLoader")->AddComponent<CommunityImagesLoader>();
    }
    void TearDown() override {
        CommunityRecords::addRatedImage = nullptr;
        CommunityRecords::addPublishedImage = nullptr;
        CommunityEndpoint::Reset();
        // Open keep-alive connections would hold the server's exit.
        Engine::Http::Shutdown();
        server.reset();
        Fixture::TearDown();
    }

    // Uploads `png` for picture 1_color1 as the current user; true on success.
    bool UploadAs(const std::string& png, int* errors = nullptr) {
        // The callbacks write to these locals by reference, so the function must not return before
        // one of them has run. The wait below takes care of that.
        bool done = false, ok = false;
        ImageUploader::Initialize()
            ->SetPictureId(1, "color1")
            ->SetBytes(png)
            ->SetFieldName("myimage")
            ->OnComplete([&] { done = ok = true; })
            ->OnError([&] {
                done = true;
                // Counts the calls instead of setting a flag, so a test can see that the error
                // action ran exactly once.
                if (errors) ++*errors;
            })
            ->Upload();
        EXPECT_TRUE(RunFramesUntil([&] { return done; }));
        Frame();  // the uploader's object goes at the end of that frame
        return ok;
    }
    // Runs one list request to its end; `ask` gets the two actions and starts the request. `error`
    // is written only on failure, so a caller that uses the same string again has to clear it
    // first.
    UploadedData List(const std::function<void(CommunityImagesLoader::OnLoaded, CommunityImagesLoader::OnError)>& ask,
                      std::string* error = nullptr) {
        bool done = false;
        UploadedData out;
        ask([&](UploadedData d) { done = true, out = std::move(d); },
            [&](const std::string& e) {
                done = true;
                // A failure with an empty message is stored as "failed", so a non-empty string
                // always means that the request failed.
                if (error) *error = e.empty() ? "failed" : e;
            });
        EXPECT_TRUE(RunFramesUntil([&] { return done; }));
        return out;
    }
    std::string RateInfo(const std::string& picId, const std::string& file) {
        bool done = false;
        std::string text;
        ImageLiker::Initialize()
            ->SetPictureId(picId)
            ->SetFileName(file)
            ->OnSuccess([&](const std::string& t) { done = true, text = t; })
            ->OnError([&](const std::string& e) { done = true, text = "error: " + e; })
            ->GetRateInfo();
        EXPECT_TRUE(RunFramesUntil([&] { return done; }));
        return text;
    }
    template <class T>
    int Objects() {
        // Objects are removed at the end of a frame, so one frame has to pass before the count is
        // true.
        Frame();
        return static_cast<int>(Engine::FindObjectsOfType<T>(true).size());
    }

    std::unique_ptr<RoadTest::ServerChild> server;
    CommunityImagesLoader* loader = nullptr;
    std::vector<std::string> rated;
    std::vector<std::string> published;
};

}  // namespace

// The steps build on each other: the upload fills the lists, the like changes the counts, and the
// single query then reads the changed count.
TEST_F(CommunityClientsTest, PublishListLikeRoundTrip) {
    const std::string user = GameSessionData::UserId();
    ASSERT_TRUE(UploadAs(kPng));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], server->Url("/community/uploader/files/1_color1/" + user + ".png"));
    EXPECT_EQ(Objects<ImageUploader>(), 0) << "the uploader removes its object";

    UploadedData versions =
        List([&](auto ok, auto err) { loader->DownloadCommunityImagesByPictureId(1, "color1", ok, err); });
    ASSERT_EQ(versions.files.size(), 1u);
    // The stored file is named after the user, and passing true takes the extension off, so the
    // name equals the user id.
    EXPECT_EQ(versions.files[0].GetFileName(true), user);
    EXPECT_EQ(versions.files[0].GetPictureId(), "1_color1");

    UploadedData random = List([&](auto ok, auto err) { loader->DownloadRandomCommunityImages(ok, err); });
    EXPECT_EQ(random.files.size(), 1u);
    UploadedData top = List([&](auto ok, auto err) { loader->DownloadTopListImages(ok, err); });
    EXPECT_EQ(top.files.size(), 1u);

    // The text holds the likes, a bar, then the dislikes. It becomes "1|0" after the one like
    // below.
    EXPECT_EQ(RateInfo("1_color1", user), "0|0");
    bool liked = false;
    // No error action is set here, so a failed like shows up as the wait below running out.
    ImageLiker::Initialize()
        ->SetPictureId(1, "color1")
        ->SetFileName(user)
        ->OnSuccess([&](const std::string& t) {
            liked = true;
            EXPECT_EQ(t, "");
        })
        ->Rate(true);
    ASSERT_TRUE(RunFramesUntil([&] { return liked; }));
    // A like is also recorded on the client, as the picture id and the file name joined by a
    // slash.
    EXPECT_EQ(rated, std::vector<std::string>({"1_color1/" + user}));
    EXPECT_EQ(RateInfo("1_color1", user), "1|0");
    EXPECT_EQ(Objects<ImageLiker>(), 0);

    UploadedData single = List([&](auto ok, auto err) { loader->DownloadSingleImage("1_color1", user, ok, err); });
    ASSERT_EQ(single.files.size(), 1u);
    EXPECT_EQ(single.files[0].GetLikes(), 1);

    int likes = 7, dislikes = 7;
    // The starting value 7 shows that both numbers are really written, and that the line end after
    // the 2 does no harm.
    ImageLiker::ParseRateInfo("3|2\n", likes, dislikes);
    EXPECT_EQ(likes, 3);
    EXPECT_EQ(dislikes, 2);
    // The 2 checked below is left from the call before, so these calls depend on their order.
    ImageLiker::ParseRateInfo("5", likes, dislikes);
    EXPECT_EQ(likes, 5);
    EXPECT_EQ(dislikes, 2) << "no second field leaves the dislikes";
    // Fields that are not numbers become 0 and replace the earlier 5 and 2, unlike a missing
    // field, which leaves its value.
    ImageLiker::ParseRateInfo("x|y", likes, dislikes);
    EXPECT_EQ(likes, 0);
    EXPECT_EQ(dislikes, 0);
}

TEST_F(CommunityClientsTest, EveryRequestFollowsTheHostOverride) {
    // The default host does not answer; the run switched to the fallback one.
    const std::string live = CommunityEndpoint::DefaultHost();
    CommunityEndpoint::SetDefaultHost("http://127.0.0.1:9");
    GameSessionData::needOverrideHost = true;
    GameSessionData::overrideHost = live;
    // With the default dead, success shows that the upload, the list and the like count each ask
    // the override host.
    ASSERT_TRUE(UploadAs(kPng));
    std::string error;
    UploadedData list = List([&](auto ok, auto err) { loader->DownloadRandomCommunityImages(ok, err); }, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(list.files.size(), 1u);
    EXPECT_EQ(RateInfo("1_color1", GameSessionData::UserId()), "0|0");

    // Only the flag is switched off and overrideHost keeps its value, so the flag alone decides
    // which host is asked.
    GameSessionData::needOverrideHost = false;
    List([&](auto ok, auto err) { loader->DownloadRandomCommunityImages(ok, err); }, &error);
    EXPECT_NE(error, "") << "without the override the dead default host is asked";
}

TEST_F(CommunityClientsTest, QueriesCarryTheReadDigestAndEscapedValues) {
    // The queries carry the MD5 digest of the read key as 32 hex digits, not the key itself.
    const std::string digest = Engine::Md5Hex(CommunityEndpoint::Settings().readKey);
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_EQ(CommunityImagesLoader::ByPictureIdQuery("12_color5"),
              "/uploader/?get_by=picture_id&pic_id=12_color5&secret_key=" + digest);
    EXPECT_EQ(CommunityImagesLoader::SingleQuery("1_color1", "a-b_c"),
              "/uploader/?get_by=single&pic_id=1_color1&file_name=a-b_c&secret_key=" + digest);
    // The & and = of the id turn into %26 and %3D, so an id cannot add a second get_by to the
    // query.
    EXPECT_EQ(CommunityImagesLoader::ByPictureIdQuery("1&get_by=top_list"),
              "/uploader/?get_by=picture_id&pic_id=1%26get_by%3Dtop_list&secret_key=" + digest);

    // An id the server refuses fails at once, without a request.
    std::string error;
    List([&](auto ok, auto err) { loader->DownloadCommunityImagesByPictureId("../1_color1", ok, err); }, &error);
    EXPECT_NE(error, "");
    // Nothing is pending after the failure, so the refused id left no request behind.
    EXPECT_EQ(loader->pendingCount(), 0);
}

TEST_F(CommunityClientsTest, UploadAnswersThatAreNotThisPicturesAddressFail) {
    OddServer odd;
    // The handler counts on the server's thread while the test reads on its own, so the counter is
    // atomic.
    std::atomic<int> hits{0};
    std::string mode;
    odd.server.Post(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        ++hits;
        // These checks run for every upload, including those whose answer is bad, so the fields
        // sent are verified five times.
        EXPECT_EQ(req.get_file_value("secret_key").content, Engine::Md5Hex(CommunityEndpoint::Settings().writeKey));
        EXPECT_EQ(req.get_file_value("picture_id").content, "1_color1");
        EXPECT_EQ(req.get_file_value("myimage").filename, GameSessionData::UserId() + ".png");
        if (mode == "500") {
            res.status = 500;
            // The body is a good address, so the status alone must make this upload fail.
            res.set_content("http://h/community/uploader/files/1_color1/" + GameSessionData::UserId() + ".png",
                            "text/plain");
        } else if (mode == "html") {
            res.set_content("<html><body>Error</body></html>", "text/html");
        } else if (mode == "other") {
            // The user's file name is right but the picture is 2_color9, so the client has to
            // compare the picture as well.
            res.set_content("http://h/community/uploader/files/2_color9/" + GameSessionData::UserId() + ".png",
                            "text/plain");
        } else if (mode == "file") {
            // Picture and file name both fit here; only the scheme is wrong.
            res.set_content("file:///tmp/1_color1/" + GameSessionData::UserId() + ".png", "text/plain");
        } else {
            res.set_content("http://h/community/uploader/files/1_color1/" + GameSessionData::UserId() + ".png\n",
                            "text/plain");
        }
    });
    CommunityEndpoint::SetDefaultHost(odd.Host());
    for (const char* m : {"500", "html", "other", "file"}) {
        mode = m;
        int errors = 0;
        EXPECT_FALSE(UploadAs(kPng, &errors)) << m;
        EXPECT_EQ(errors, 1) << m;
        EXPECT_TRUE(published.empty()) << m;
    }
    // No branch of the handler tests for "good", so it reaches the last one, which sends the right
    // address with a line end.
    mode = "good";
    EXPECT_TRUE(UploadAs(kPng));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].back(), 'g') << "the address is kept without its line end";
    // Four bad answers and one good one make 5 requests, so a failed upload is not sent again by
    // itself.
    EXPECT_EQ(hits.load(), 5);

    int errors = 0;
    EXPECT_FALSE(UploadAs("", &errors)) << "nothing to send";
    // The count is still 5: an empty image fails on the client and never reaches the server.
    EXPECT_EQ(hits.load(), 5);
}

TEST_F(CommunityClientsTest, UploadHasATimeOutAndBrokenListsEndInTheFailureAction) {
    OddServer odd;
    odd.server.Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        // The answer takes 1.6 seconds against an upload limit of 1 second. The elapsed time must
        // stay under 1.5 seconds, which shows that the limit ended the upload and not the late
        // answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1600));
        res.set_content("late", "text/plain");
    });
    odd.server.Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
        // One handler serves both list checks: the random list gets a page that does not parse,
        // and any other list gets sound JSON with a local address in it.
        if (req.get_param_value("get_by") == "random")
            res.set_content("<html>maintenance</html>", "text/html");
        else
            res.set_content(R"({"files":[{"url":"file:///etc/passwd","likes":"1"}]})", "application/json");
    });
    CommunityEndpoint::SetDefaultHost(odd.Host());
    // The current settings are taken and given back with one field changed, so the keys and the
    // rest stay as they were.
    auto settings = CommunityEndpoint::Settings();
    settings.uploadTimeout = 1;
    CommunityEndpoint::SetSettings(settings);
    int errors = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(UploadAs(kPng, &errors));
    EXPECT_EQ(errors, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));

    std::string error;
    List([&](auto ok, auto err) { loader->DownloadRandomCommunityImages(ok, err); }, &error);
    EXPECT_NE(error, "") << "an answer that does not parse calls the failure action";
    // List leaves the string alone on success, so the message from the request before would still
    // be in it.
    error.clear();
    UploadedData local = List([&](auto ok, auto err) { loader->DownloadTopListImages(ok, err); }, &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(local.files.empty()) << "a file:// entry of a server list is dropped";
}
