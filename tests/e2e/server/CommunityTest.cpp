// The community protocol end to end over loopback: uploads, the four lists, likes and their
// counts, and every refusal leaving the stored state as it was.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "ServerTestSupport.hpp"
#include "tools/content-server/Md5.hpp"

namespace ServerTest {
namespace {

namespace fs = std::filesystem;

// One entry of a list answer. The counts stay text, as the server sends them, so the tests compare
// with "3" and not 3.
struct ListedFile {
    std::string url;
    std::string likes;
    std::string dislikes;
};

// The app's reading of an image URL: the last "/" segment holding "_color" is the picture id,
// the last holding ".png" the uploader's file name.
std::string LastSegmentWith(const std::string& url, const std::string& needle) {
    std::string found;
    size_t start = 0;
    // The bound is <= so that the empty segment after a trailing slash is visited too. At the last
    // segment end is url.size(), which puts start one past it and ends the loop.
    while (start <= url.size()) {
        size_t end = url.find('/', start);
        if (end == std::string::npos) end = url.size();
        std::string segment = url.substr(start, end - start);
        if (segment.find(needle) != std::string::npos) found = segment;
        start = end + 1;
    }
    return found;
}

std::string PathOf(const std::string& url) {
    size_t scheme = url.find("://");
    size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? "/" : url.substr(slash);
}

class CommunityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test uses the client
        // while it is still null.
        ASSERT_TRUE(server.ok()) << server.error;
        client = server.Client();
    }

    // Fetches a list the server is expected to accept: any status but 200 fails the test, so the
    // refusal tests call client->Get themselves. The checks are EXPECT with an early return
    // because ASSERT cannot be used in a function that returns a value.
    std::vector<ListedFile> List(const std::string& query) {
        auto res = client->Get(ListPath(query).c_str());
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << query;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
        // With exceptions off, a body that is not JSON gives a discarded value, which is_object()
        // rejects below, so bad output fails the test instead of throwing.
        nlohmann::json doc = nlohmann::json::parse(res->body, nullptr, false);
        // is_object() has to come first, since a string key on an array or a number throws. On an
        // object without "files" the non-const lookup adds a null, which then is not an array.
        EXPECT_TRUE(doc.is_object() && doc["files"].is_array()) << res->body;
        std::vector<ListedFile> files;
        if (!doc.is_object() || !doc["files"].is_array()) return files;
        for (const auto& f : doc["files"]) {
            // The app reads the counts as text.
            EXPECT_TRUE(f["url"].is_string() && f["likes"].is_string() && f["dislikes"].is_string()) << f.dump();
            if (f["url"].is_string() && f["likes"].is_string() && f["dislikes"].is_string())
                files.push_back({f["url"], f["likes"], f["dislikes"]});
        }
        return files;
    }

    // Returns the answer's body, which is the image URL on success. The tag goes into the image
    // bytes, so a test can tell which of two uploads is being served.
    std::string Publish(const std::string& picId, const std::string& userId, const std::string& tag = "art") {
        auto res = Upload(*client, picId, userId, PngBytes(tag));
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        return res->body;
    }

    // Sends the same rating several times over. The server counts every request, so three likes
    // for one publication make "3". ASSERT leaves only this helper: the calling test is marked as
    // failed but runs on.
    void RateTimes(const std::string& picId, const std::string& fileName, bool like, int times) {
        for (int i = 0; i < times; ++i) {
            auto res = Rate(*client, picId, fileName, like);
            ASSERT_TRUE(res);
            ASSERT_EQ(res->status, 200) << res->body;
        }
    }

    // Nothing was stored: no image on disk and no publication in any list.
    void ExpectNothingStored() {
        EXPECT_TRUE(FilesUnder(server.UploadsDir()).empty());
        EXPECT_TRUE(List("get_by=random").empty());
    }

    // The order of these members matters. The server is built on the folder's path, so temp comes
    // first; destruction runs backwards, so the client goes first, then the server, and the folder
    // last.
    TempFolder temp;
    LocalServer server{temp.path()};
    std::unique_ptr<httplib::Client> client;
};

// These ids are passed bare in list, like and count requests. The ".png" appears only in the
// uploaded part's name, the stored file and the URL.
const std::string UserA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string UserB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const std::string UserC = "c56a4180-65aa-42ec-a945-5fd21dec0538";

TEST_F(CommunityTest, UploadAnswersTheUrlOfTheStoredImage) {
    const std::string png = PngBytes("my cat in red");
    auto res = Upload(*client, "3_color_cat", UserA, png);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const std::string url = res->body;
    // The URL is built from the picture id and the user id alone, with the port the server really
    // listens on.
    EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(server.port()) + "/community/uploader/files/3_color_cat/" +
                       UserA + ".png");
    EXPECT_EQ(LastSegmentWith(url, "_color"), "3_color_cat");
    EXPECT_EQ(LastSegmentWith(url, ".png"), UserA + ".png");

    auto image = client->Get(PathOf(url).c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(image->body, png);
    // An upload is kept byte for byte as <uploads>/<picture id>/<user>.png, the same two last
    // parts as in its URL.
    EXPECT_EQ(ReadFile(fs::path(server.UploadsDir()) / "3_color_cat" / (UserA + ".png")), png);

    // The picture's folder exists by now, but this user has published nothing in it.
    auto missing = client->Get(("/community/uploader/files/3_color_cat/" + UserB + ".png").c_str());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(CommunityTest, ListsLikesAndCountsEndToEnd) {
    const std::string catA = Publish("3_color_cat", UserA);
    const std::string catB = Publish("3_color_cat", UserB);
    const std::string catC = Publish("3_color_cat", UserC);
    const std::string dogA = Publish("5_color_dog", UserA);
    // From here on B has 3 likes, C has 1 and A has 2 dislikes for the cat, while A's dog stays
    // unrated. Each number below follows from these three calls.
    RateTimes("3_color_cat", UserB, true, 3);
    RateTimes("3_color_cat", UserC, true, 1);
    RateTimes("3_color_cat", UserA, false, 2);

    std::map<std::string, std::pair<std::string, std::string>> expected = {
        {catA, {"0", "2"}}, {catB, {"3", "0"}}, {catC, {"1", "0"}}, {dogA, {"0", "0"}}};

    std::map<std::string, std::pair<std::string, std::string>> random;
    // Keyed by URL because the random list promises no order; comparing the maps checks the
    // entries and their counts only.
    for (const ListedFile& f : List("get_by=random")) random[f.url] = {f.likes, f.dislikes};
    EXPECT_EQ(random, expected);

    std::vector<ListedFile> top = List("get_by=top_list");
    ASSERT_EQ(top.size(), 4u);
    // Only the first two places are checked. The cat of A and the dog both have no likes, so their
    // order is left open.
    EXPECT_EQ(top[0].url, catB);
    EXPECT_EQ(top[1].url, catC);

    std::set<std::string> cats;
    for (const ListedFile& f : List("get_by=picture_id&pic_id=3_color_cat")) cats.insert(f.url);
    EXPECT_EQ(cats, (std::set<std::string>{catA, catB, catC}));

    std::vector<ListedFile> single = List("get_by=single&pic_id=3_color_cat&file_name=" + UserB);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].url, catB);
    EXPECT_EQ(single[0].likes, "3");
    // A well-formed query that matches nothing is still answered with 200 and an empty list, as
    // List checks the status. The like and count requests further down answer 404 in that case.
    EXPECT_TRUE(List("get_by=single&pic_id=5_color_dog&file_name=" + UserB).empty());
    EXPECT_TRUE(List("get_by=picture_id&pic_id=9_color_none").empty());

    auto counts = RateInfo(*client, "3_color_cat", UserB);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->status, 200);
    // The body is likes, a bar, then dislikes: B's three likes read "3|0" and A's two dislikes
    // "0|2".
    EXPECT_EQ(counts->body, "3|0");
    counts = RateInfo(*client, "3_color_cat", UserA);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->body, "0|2");

    // Rating something never published changes nothing.
    auto unknown = Rate(*client, "5_color_dog", UserB, true);
    ASSERT_TRUE(unknown);
    // Both names are well formed and both exist, but not together: B never published the dog. That
    // is a 404, whereas a malformed name gets 400.
    EXPECT_EQ(unknown->status, 404);
    auto unknownCounts = RateInfo(*client, "5_color_dog", UserB);
    ASSERT_TRUE(unknownCounts);
    EXPECT_EQ(unknownCounts->status, 404);
    EXPECT_EQ(List("get_by=random").size(), 4u);
}

TEST_F(CommunityTest, ListsAreCappedInLength) {
    // The first 12 uploads share one picture and the other 52 get a picture each. That makes 64 in
    // all, four above the cap of 60, and 12 cats, two above the cap of 10 for a single picture.
    // Each upload has its own user, so none replaces another.
    for (int i = 0; i < 64; ++i)
        Publish(i < 12 ? "3_color_cat" : "4_color_" + std::to_string(i), "user" + std::to_string(i));
    EXPECT_EQ(List("get_by=random").size(), 60u);
    EXPECT_EQ(List("get_by=top_list").size(), 60u);
    std::vector<ListedFile> cats = List("get_by=picture_id&pic_id=3_color_cat");
    EXPECT_EQ(cats.size(), 10u);
    for (const ListedFile& f : cats) EXPECT_EQ(LastSegmentWith(f.url, "_color"), "3_color_cat");
}

// A publication is identified by picture and user together. A second upload of the same pair takes
// the place of the first, and the likes given to the old image do not pass to the new one.
TEST_F(CommunityTest, PublishingAgainReplacesTheImageAndStartsItsCountsAtZero) {
    const std::string first = Publish("3_color_cat", UserA, "first");
    const std::string other = Publish("3_color_cat", UserB, "other");
    // Before the second upload A stands at "2|1" and B at "1|0"; afterwards only A may have
    // changed.
    RateTimes("3_color_cat", UserA, true, 2);
    RateTimes("3_color_cat", UserA, false, 1);
    RateTimes("3_color_cat", UserB, true, 1);
    const std::string second = Publish("3_color_cat", UserA, "second");
    // Equal URLs mean a link handed out earlier now shows the new image.
    EXPECT_EQ(first, second);
    auto image = client->Get(PathOf(second).c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->body, PngBytes("second"));
    std::map<std::string, std::pair<std::string, std::string>> counts;
    for (const ListedFile& f : List("get_by=random")) counts[f.url] = {f.likes, f.dislikes};
    // The other user's publication keeps its counts.
    EXPECT_EQ(counts,
              (std::map<std::string, std::pair<std::string, std::string>>{{second, {"0", "0"}}, {other, {"1", "0"}}}));
    auto info = RateInfo(*client, "3_color_cat", UserA);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->body, "0|0");
    // The replaced image leaves no second file behind.
    EXPECT_EQ(FilesUnder(server.UploadsDir()),
              (std::vector<std::string>{"3_color_cat/" + UserA + ".png", "3_color_cat/" + UserB + ".png"}));
}

TEST_F(CommunityTest, StateSurvivesARestart) {
    const std::string url = Publish("3_color_cat", UserA, "kept");
    RateTimes("3_color_cat", UserA, true, 1);
    // The first server is stopped and destroyed before another one opens the same folder, so what
    // the new one answers can only come from what was stored there.
    client.reset();
    server.server->Stop();
    server.server.reset();

    LocalServer again(temp.path());
    ASSERT_TRUE(again.ok()) << again.error;
    auto c = again.Client();
    auto single = c->Get(ListPath("get_by=single&pic_id=3_color_cat&file_name=" + UserA).c_str());
    ASSERT_TRUE(single);
    nlohmann::json doc = nlohmann::json::parse(single->body, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["files"].size(), 1u);
    EXPECT_EQ(doc["files"][0]["likes"], "1");
    // Only the path of the URL is used, and the request goes through the new server's client, so
    // it does not matter which port the URL names.
    auto image = c->Get(PathOf(doc["files"][0]["url"].get<std::string>()).c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->body, PngBytes("kept"));
}

TEST_F(CommunityTest, WrongSecretKeyIsForbidden) {
    Publish("3_color_cat", UserA);
    const std::string picture = "3_color_cat";
    // Each request with a wrong key, the other request kind's key, and none at all.
    struct Case {
        std::string name;
        // Sends one kind of request with the given key, everything else in it being valid, so a
        // 403 can only come from the key.
        std::function<httplib::Result(const std::string& key)> send;
        // The key this request would be accepted with. The loop sends the other one of the pair,
        // which must be refused as well.
        std::string goodKey;
    };
    const std::vector<Case> cases = {
        {"random", [&](const std::string& k) { return client->Get(ListPath("get_by=random", k).c_str()); }, ReadKey},
        {"top", [&](const std::string& k) { return client->Get(ListPath("get_by=top_list", k).c_str()); }, ReadKey},
        {"picture",
         [&](const std::string& k) { return client->Get(ListPath("get_by=picture_id&pic_id=" + picture, k).c_str()); },
         ReadKey},
        {"single",
         [&](const std::string& k) {
             return client->Get(ListPath("get_by=single&pic_id=" + picture + "&file_name=" + UserA, k).c_str());
         },
         ReadKey},
        {"counts", [&](const std::string& k) { return RateInfo(*client, picture, UserA, k); }, ReadKey},
        {"like", [&](const std::string& k) { return Rate(*client, picture, UserA, true, k); }, WriteKey},
        {"dislike", [&](const std::string& k) { return Rate(*client, picture, UserA, false, k); }, WriteKey},
        {"upload", [&](const std::string& k) { return Upload(*client, "4_color_owl", UserB, PngBytes("x"), k); },
         WriteKey},
    };
    for (const Case& c : cases) {
        // Two tries per case. For "random", which needs ReadKey, they are "WrongKey99" and
        // WriteKey; for "like" they are "WrongKey99" and ReadKey.
        for (const std::string& key : {std::string("WrongKey99"), c.goodKey == ReadKey ? WriteKey : ReadKey}) {
            SCOPED_TRACE(c.name + " with " + key);
            auto res = c.send(key);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 403);
        }
    }
    auto bare = client->Get("/community/uploader/?get_by=random");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 403);
    // In a rating form the part's name says like or dislike, and the rated user travels as that
    // part's file name; its content is empty. Here only the secret_key part is left out.
    auto bareForm = client->Post(
        "/community/uploader/liker.php",
        httplib::MultipartFormDataItems{{"likeimage", "", UserA, "text/txt"}, {"picture_id", picture, "", ""}});
    ASSERT_TRUE(bareForm);
    EXPECT_EQ(bareForm->status, 403);

    // The like and dislike cases aimed at this publication, so zero counts show that the refused
    // requests had no effect.
    std::vector<ListedFile> files = List("get_by=random");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].likes, "0");
    EXPECT_EQ(files[0].dislikes, "0");
    EXPECT_EQ(FilesUnder(server.UploadsDir()), (std::vector<std::string>{"3_color_cat/" + UserA + ".png"}));
}

// Names refused both as picture id and as user name. They become parts of a path on disk and of a
// URL, so separators, dots, spaces, quotes and non-ASCII letters are out, as are the empty name
// and one of 129 characters.
const std::vector<std::string> BadNames = {
    "",
    "../3_color_cat",
    "3_color cat",
    "3/color_cat",
    "3_color.cat",
    "3_color_cat\\x",
    "x';DROP TABLE publications;--",
    "3_c\xc3\xb6lor",
    std::string(129, 'a'),
};

TEST_F(CommunityTest, BadPictureIdOnUploadIsRefusedAndNothingStored) {
    for (const std::string& picId : BadNames) {
        SCOPED_TRACE(picId);
        auto res = Upload(*client, picId, UserA, PngBytes("x"));
        ASSERT_TRUE(res);
        // Publish makes the same call with a good id and gets 200, so the id alone causes this
        // refusal.
        EXPECT_EQ(res->status, 400);
    }
    ExpectNothingStored();
}

TEST_F(CommunityTest, BadFileNameOnUploadIsRefusedAndNothingStored) {
    // Each entry breaks one part of the "<name>.png" shape: no extension, nothing before it, a
    // path in the name, a second dot, capitals in the extension, a space, or too great a length.
    for (const std::string& fileName :
         std::vector<std::string>{"user", ".png", "../user.png", "a/b.png", "user.png.png", "user.PNG", "us er.png",
                                  std::string(129, 'u') + ".png"}) {
        SCOPED_TRACE(fileName);
        // The form is built by hand because Upload takes a bare user id and leaves no control over
        // the part's full file name.
        httplib::MultipartFormDataItems items = {{"myimage", PngBytes("x"), fileName, "image/png"},
                                                 {"secret_key", Tintora::Server::Md5Hex(WriteKey), "", ""},
                                                 {"picture_id", "3_color_cat", "", ""}};
        auto res = client->Post("/community/uploader/", items);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // The image part under another name, or not a PNG at all.
    httplib::MultipartFormDataItems renamed = {{"otherimage", PngBytes("x"), UserA + ".png", "image/png"},
                                               {"secret_key", Tintora::Server::Md5Hex(WriteKey), "", ""},
                                               {"picture_id", "3_color_cat", "", ""}};
    auto res = client->Post("/community/uploader/", renamed);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    res = Upload(*client, "3_color_cat", UserA, "GIF89a not a png");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    ExpectNothingStored();
}

TEST_F(CommunityTest, BadNamesInQueriesAndLikesAreRefused) {
    // With a real publication in place, the requests below that pair a good name with a bad one
    // fail for the bad one and not for want of a match.
    Publish("3_color_cat", UserA);
    for (const std::string& bad : BadNames) {
        SCOPED_TRACE(bad);
        // The bad name is tried as the picture id in both lists that take one, then as the file
        // name next to a good picture id.
        for (const std::string& query :
             {"get_by=picture_id&pic_id=" + bad, "get_by=single&pic_id=" + bad + "&file_name=" + UserA,
              "get_by=single&pic_id=3_color_cat&file_name=" + bad}) {
            auto res = client->Get(ListPath(query).c_str());
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400) << query;
        }
        auto counts = RateInfo(*client, bad, UserA);
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->status, 400);
        auto like = Rate(*client, bad, UserA, true);
        ASSERT_TRUE(like);
        EXPECT_EQ(like->status, 400);
        auto likeName = Rate(*client, "3_color_cat", bad, true);
        ASSERT_TRUE(likeName);
        EXPECT_EQ(likeName->status, 400);
    }
    // A like form with both or neither of the rating parts.
    const std::string digest = Tintora::Server::Md5Hex(WriteKey);
    // Key and picture id are right in both forms, so the number of rating parts is the only thing
    // wrong with them.
    for (const auto& items : std::vector<httplib::MultipartFormDataItems>{
             {{"likeimage", "", UserA, "text/txt"},
              {"dislikeimage", "", UserA, "text/txt"},
              {"secret_key", digest, "", ""},
              {"picture_id", "3_color_cat", "", ""}},
             {{"secret_key", digest, "", ""}, {"picture_id", "3_color_cat", "", ""}}}) {
        auto res = client->Post("/community/uploader/liker.php", items);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // A body that claims to be a form and is not one.
    for (const std::string& path :
         {std::string("/community/uploader/"), std::string("/community/uploader/liker.php")}) {
        // The body opens a part but has neither the blank line that ends its headers nor the
        // closing boundary. The answer must be 400 and not 403, although no key can be read from
        // it.
        auto broken = client->Post(path.c_str(), "--B\r\nContent-Disposition: form-data; name=\"secret_key\"\r\n",
                                   "multipart/form-data; boundary=B");
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->status, 400) << path;
    }
    auto unknown = client->Get(ListPath("get_by=everything").c_str());
    ASSERT_TRUE(unknown);
    // An unknown kind of list is an error, not an empty list.
    EXPECT_EQ(unknown->status, 400);

    // Several of the refused ratings named this very publication, so its counts would show one
    // that got through.
    std::vector<ListedFile> files = List("get_by=random");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].likes, "0");
    EXPECT_EQ(files[0].dislikes, "0");
}

TEST(CommunityLimitTest, OversizedUploadIsRefusedAndNothingStored) {
    TempFolder temp;
    // The second argument is the upload limit in bytes. The test makes its own server because the
    // fixture's is started without one.
    LocalServer server(temp.path(), 1000);
    ASSERT_TRUE(server.ok()) << server.error;
    auto client = server.Client();

    // One byte over the limit; the 1000 bytes further down are accepted, so the limit itself is
    // still allowed. It applies to the image and not to the whole request, which is longer because
    // of the form around it.
    auto over = Upload(*client, "3_color_cat", UserA, PngBytes("big", 1001));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    // Far past the limit the body is not even read; the upload fails either way.
    auto huge = Upload(*client, "3_color_cat", UserB, PngBytes("huge", 512 * 1024));
    // A result without a response converts to false, as when the connection is closed while the
    // client is still sending. If an answer does arrive, it has to be 413.
    EXPECT_TRUE(!huge || huge->status == 413);
    EXPECT_TRUE(FilesUnder(server.UploadsDir()).empty());

    // The same picture and user as in the first refused upload, which must not stand in the way of
    // a later one that fits.
    auto fits = Upload(*client, "3_color_cat", UserA, PngBytes("fits", 1000));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);
    EXPECT_EQ(FilesUnder(server.UploadsDir()), (std::vector<std::string>{"3_color_cat/" + UserA + ".png"}));
}

TEST(CommunityUrlTest, ImageUrlsComeFromTheServersOwnAddressNeverTheHostHeader) {
    // Both servers below use this folder. The inner block ends the first one before the second
    // starts, and the image published there is what the second one lists.
    TempFolder temp;
    {
        LocalServer server(temp.path());
        ASSERT_TRUE(server.ok()) << server.error;
        auto client = server.Client();
        const std::string own = "http://127.0.0.1:" + std::to_string(server.port()) + "/community/uploader/files/";
        auto uploaded =
            client->Post("/community/uploader/", {{"Host", "evil.example:81"}},
                         httplib::MultipartFormDataItems{{"myimage", PngBytes("x"), UserA + ".png", "image/png"},
                                                         {"secret_key", Tintora::Server::Md5Hex(WriteKey), "", ""},
                                                         {"picture_id", "3_color_cat", "", ""}});
        ASSERT_TRUE(uploaded);
        EXPECT_EQ(uploaded->body, own + "3_color_cat/" + UserA + ".png");
        const std::string path = ListPath("get_by=random");
        // A foreign host, one with a quote that would break the JSON if it were copied in, and the
        // right address with a wrong port.
        for (const std::string& host :
             {std::string("content.example:8443"), std::string("evil\"/x"), std::string("127.0.0.1:1")}) {
            SCOPED_TRACE(host);
            auto listed = client->Get(path.c_str(), {{"Host", host}});
            ASSERT_TRUE(listed);
            // The whole body is compared as text, so the order of the keys and the absence of
            // spaces count as well.
            EXPECT_EQ(listed->body, "{\"files\":[{\"dislikes\":\"0\",\"likes\":\"0\",\"url\":\"" + own +
                                        "3_color_cat/" + UserA + ".png\"}]}");
        }
    }
    // This server is given a public address to use in URLs. It ends in a slash, yet the URLs
    // expected below have a single slash before "community".
    LocalServer server(temp.path(), 16u * 1024u * 1024u, "https://cdn.example/");
    ASSERT_TRUE(server.ok()) << server.error;
    auto client = server.Client();
    auto listed = client->Get(ListPath("get_by=random").c_str(), {{"Host", "other.example"}});
    ASSERT_TRUE(listed);
    // The image was uploaded while the first server used its own address, and is now listed under
    // the new one. The address is therefore put in front when answering, not kept with the
    // publication.
    EXPECT_NE(listed->body.find("\"https://cdn.example/community/uploader/files/3_color_cat/"), std::string::npos)
        << listed->body;
    auto uploaded = Upload(*client, "4_color_owl", UserA, PngBytes("x"));
    ASSERT_TRUE(uploaded);
    // The answer to an upload uses the public address too, not just the lists.
    EXPECT_EQ(uploaded->body, "https://cdn.example/community/uploader/files/4_color_owl/" + UserA + ".png");
}

}  // namespace
}  // namespace ServerTest
