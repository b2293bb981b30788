// The content host: plain files under the content root, with their types, HEAD, and nothing
// outside the root.
#include <gtest/gtest.h>

#include "ServerTestSupport.hpp"

namespace ServerTest {
namespace {

// temp must stay declared before server: server's initialiser uses its path, and members are
// destroyed in reverse order, so the server stops before its folder is removed.
class StaticContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error;
        content = server.ContentDir();
        client = server.Client();
    }

    TempFolder temp;
    LocalServer server{temp.path()};
    std::string content;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(StaticContentTest, FilesComeBackWithTheirTypeOnGetAndHead) {
    struct Case {
        std::string path;
        std::string bytes;
        std::string type;
    };
    // The length of 4 keeps the asset's leading zero byte, at which a plain C string would end.
    // The capitals in icon.JPG check that the type does not depend on the extension's case.
    const std::vector<Case> cases = {
        {"my_tags.xml", "<tags><tag id=\"1\"/></tags>", "application/xml"},
        {"my_data.xml", "<items/>", "application/xml"},
        {"catalog/content_catalog.json", "{\"keys\":[]}", "application/json"},
        {"catalog/content_catalog.hash", "abc123", "text/plain; charset=utf-8"},
        {"3/color_cat.asset", std::string("\x00\x01\x02\xff", 4), "application/octet-stream"},
        {"3/color_cat_preview.png", PngBytes("preview"), "image/png"},
        {"promo/icon.JPG", "\xff\xd8\xff", "image/jpeg"},
        {"ui/star.svg", "<svg/>", "image/svg+xml"},
        {"promo/data.json", "[]", "application/json"},
    };
    // The server has been running since the fixture was built, so it has to find these files
    // without a restart.
    for (const Case& c : cases) WriteFile(temp.path() / "content" / c.path, c.bytes);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto get = client->Get(("/" + c.path).c_str());
        ASSERT_TRUE(get);
        EXPECT_EQ(get->status, 200);
        EXPECT_EQ(get->body, c.bytes);
        EXPECT_EQ(get->get_header_value("Content-Type"), c.type);

        auto head = client->Head(("/" + c.path).c_str());
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 200);
        EXPECT_TRUE(head->body.empty());
        EXPECT_EQ(head->get_header_value("Content-Type"), c.type);
        // HEAD must announce the size GET would send: 8 for my_data.xml, though no body comes with
        // it.
        EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(c.bytes.size()));
    }
}

TEST_F(StaticContentTest, HostProbeOnTheRootAnswers) {
    auto get = client->Get("/");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_FALSE(get->body.empty());
    auto head = client->Head("/");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
}

TEST_F(StaticContentTest, NothingOutsideTheContentRootOrMissingIsServed) {
    WriteFile(temp.path() / "secret.txt", "outside");
    WriteFile(temp.path() / "content" / ".hidden", "hidden");
    WriteFile(temp.path() / "content" / "sub" / "ok.txt", "inside");
    const std::vector<std::string> refused = {
        "/missing.xml",
        "/sub",
        "/sub/",
        "/../secret.txt",
        "/sub/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/sub/%2E%2E/%2e%2e/secret.txt",
        "/.hidden",
        "/sub//ok.txt",
        "/sub/./ok.txt",
        "/..%2fsecret.txt",
        "/sub%2f..%2f..%2fsecret.txt",
    };
    // Two of these, with a doubled slash and with a dot segment, would name the existing ok.txt if
    // the path were tidied up; the host must refuse them instead. The encoded dots and slashes
    // check that decoding does not open a way out of the root.
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        auto get = client->Get(path.c_str());
        ASSERT_TRUE(get);
        EXPECT_EQ(get->status, 404);
        EXPECT_EQ(get->body.find("outside"), std::string::npos);
        auto head = client->Head(path.c_str());
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 404);
    }
    // The plain spelling of ok.txt works, so its two refusals above come from the form of the path
    // and not from a missing file.
    auto inside = client->Get("/sub/ok.txt");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200);
    EXPECT_EQ(inside->body, "inside");
}

}  // namespace
}  // namespace ServerTest
