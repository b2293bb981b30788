// tintora-server as a program: its command line, its first line, its settings file and its stop.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include "ServerTestSupport.hpp"
#include "tools/content-server/CommunityConfig.hpp"
#include "tools/content-server/Md5.hpp"

namespace ServerTest {
namespace {

namespace fs = std::filesystem;
using Tintora::Server::CommunityConfig;
using Tintora::Server::Md5Hex;

int PortFromFirstLine(const std::string& line) {
    const std::string prefix = "listening on ";
    if (line.rfind(prefix, 0) != 0) return -1;
    try {
        return std::stoi(line.substr(prefix.size()));
    } catch (...) { return -1; }
}

TEST(ServerDigestTest, AccessDigestIsLowerCaseHexMd5) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(ServerConfigTest, ShippedCommunitySettingsAreTheBuiltInOnes) {
    CommunityConfig shipped;
    std::string error;
    ASSERT_TRUE(CommunityConfig::Load(TINTORA_SHIPPED_COMMUNITY_CONFIG, shipped, error)) << error;
    CommunityConfig builtIn = CommunityConfig::Defaults();
    EXPECT_EQ(shipped.readKey, builtIn.readKey);
    EXPECT_EQ(shipped.writeKey, builtIn.writeKey);
    EXPECT_EQ(shipped.dataSegment, builtIn.dataSegment);
    EXPECT_NE(shipped.readKey, shipped.writeKey);
}

TEST(ServerConfigTest, BadSettingsFilesAreErrors) {
    TempFolder temp;
    for (const std::string& text :
         {std::string("not json"), std::string("[]"), std::string("{\"readKey\": 5}"),
          std::string("{\"writeKey\": \"has space\"}"), std::string("{\"dataSegment\": \"../up\"}")}) {
        SCOPED_TRACE(text);
        WriteFile(temp.path() / "community.json", text);
        CommunityConfig config = CommunityConfig::Defaults();
        std::string error;
        EXPECT_FALSE(CommunityConfig::Load(temp / "community.json", config, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(config.readKey, CommunityConfig::Defaults().readKey);
    }
}

TEST(ServerProgramTest, PrintsItsPortServesAndStopsOnSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempFolder temp;
        WriteFile(temp.path() / "content" / "my_tags.xml", "<tags/>");
        ServerProcess process({"--port", "0", "--content", temp / "content", "--db", temp / "state/community.db",
                               "--read-key", ReadKey, "--write-key", WriteKey, "--data-segment", Segment});
        const std::string line = process.FirstLine();
        const int port = PortFromFirstLine(line);
        ASSERT_GT(port, 0) << "first line: '" << line << "'\n" << process.Stderr();

        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        auto probe = client.Get("/");
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->status, 200);
        auto tags = client.Get("/my_tags.xml");
        ASSERT_TRUE(tags);
        EXPECT_EQ(tags->body, "<tags/>");
        auto upload = Upload(client, "3_color_cat", "user1", PngBytes("x"));
        ASSERT_TRUE(upload);
        EXPECT_EQ(upload->status, 200);
        // Uploads default to a folder beside the database.
        EXPECT_TRUE(fs::is_regular_file(temp.path() / "state" / "uploads" / "3_color_cat" / "user1.png"));

        EXPECT_EQ(process.Signal(signal), 0) << process.Stderr();
        EXPECT_FALSE(client.Get("/"));
    }
}

TEST(ServerProgramTest, ReadsTheSettingsBesideTheContentAndLetsOptionsOverrideThem) {
    TempFolder temp;
    fs::create_directories(temp.path() / "assets" / "content");
    WriteFile(temp.path() / "assets" / "config" / "community.json",
              R"({"readKey": "FileRead12", "writeKey": "FileWrite1", "dataSegment": "gallery"})");
    const std::string content = temp / "assets/content";
    const std::string db = temp / "state/community.db";

    struct Case {
        std::vector<std::string> extra;
        std::string readKey;
        std::string segment;
    };
    for (const Case& c :
         std::vector<Case>{{{}, "FileRead12", "gallery"},
                           {{"--read-key", "Override12", "--data-segment", "other"}, "Override12", "other"}}) {
        SCOPED_TRACE(c.segment);
        std::vector<std::string> args = {"--port", "0", "--content", content, "--db", db};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ServerProcess process(args);
        const int port = PortFromFirstLine(process.FirstLine());
        ASSERT_GT(port, 0) << process.Stderr();
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        auto ok = client.Get(("/" + c.segment + "/uploader/?get_by=random&secret_key=" + Md5Hex(c.readKey)).c_str());
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->status, 200);
        EXPECT_EQ(ok->body, "{\"files\":[]}");
        auto shipped = client.Get(
            ("/" + c.segment + "/uploader/?get_by=random&secret_key=" + Md5Hex(CommunityConfig::Defaults().readKey))
                .c_str());
        ASSERT_TRUE(shipped);
        EXPECT_EQ(shipped->status, 403);
        EXPECT_EQ(process.Signal(SIGTERM), 0);
    }
}

TEST(ServerProgramTest, QuietUnlessAskedForAnAccessLogWhichNeverHoldsTheDigests) {
    TempFolder temp;
    WriteFile(temp.path() / "content" / "my_tags.xml", "<tags/>");
    const std::string log = temp / "logs/access.log";
    fs::create_directories(temp.path() / "logs");
    for (bool logged : {false, true}) {
        SCOPED_TRACE(logged);
        std::vector<std::string> args = {
            "--port",     "0",     "--content",   temp / "content", "--db",           temp / "state/c.db",
            "--read-key", ReadKey, "--write-key", WriteKey,         "--data-segment", Segment};
        if (logged) args.insert(args.end(), {"--access-log", log});
        ServerProcess process(args);
        const int port = PortFromFirstLine(process.FirstLine());
        ASSERT_GT(port, 0) << process.Stderr();
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(client.Get("/my_tags.xml"));
        ASSERT_TRUE(client.Get(ListPath("get_by=random").c_str()));
        ASSERT_TRUE(client.Get("/missing\x01.xml"));
        ASSERT_EQ(Upload(client, "3_color_cat", "user1", PngBytes("x"))->status, 200);
        EXPECT_EQ(process.Signal(SIGTERM), 0);
        const std::string err = process.Stderr();
        EXPECT_EQ(err.find("/my_tags.xml"), std::string::npos) << err;
        EXPECT_EQ(err.find("GET"), std::string::npos) << err;
    }
    const std::string lines = ReadFile(log);
    EXPECT_NE(lines.find(" GET /my_tags.xml 200 7\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" GET /" + Segment + "/uploader/ 200 "), std::string::npos) << lines;
    EXPECT_NE(lines.find(" POST /" + Segment + "/uploader/ 200 "), std::string::npos) << lines;
    // Control bytes of a path are escaped, so no request forges a line.
    EXPECT_NE(lines.find(" GET /missing%01.xml 404 "), std::string::npos) << lines;
    EXPECT_EQ(lines.find(Md5Hex(ReadKey)), std::string::npos);
    EXPECT_EQ(lines.find(Md5Hex(WriteKey)), std::string::npos);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 8);
}

TEST(ServerProgramTest, APortAnotherServerHoldsIsReportedClearly) {
    TempFolder temp;
    fs::create_directories(temp.path() / "content");
    ServerProcess first({"--port", "0", "--content", temp / "content", "--db", temp / "a/c.db"});
    const int port = PortFromFirstLine(first.FirstLine());
    ASSERT_GT(port, 0) << first.Stderr();
    ServerProcess second({"--port", std::to_string(port), "--content", temp / "content", "--db", temp / "b/c.db"});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_EQ(second.FirstLine(), "");
    const std::string err = second.Stderr();
    EXPECT_NE(err.find("127.0.0.1:" + std::to_string(port) + ": the port is in use"), std::string::npos) << err;
    EXPECT_NE(err.find("--port"), std::string::npos) << err;
    // The first one still serves.
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    auto probe = client.Get("/");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    EXPECT_EQ(first.Signal(SIGTERM), 0);
}

TEST(ServerProgramTest, CommandLineErrorsPrintUsageAndExitWith2) {
    TempFolder temp;
    fs::create_directories(temp.path() / "content");
    const std::string content = temp / "content";
    const std::string db = temp / "c.db";
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--content", content, "--db", db, "--port"},
        {"--content", content, "--db", db, "--port", "http"},
        {"--content", content, "--db", db, "--port", "70000"},
        {"--content", content, "--db", db, "--max-upload-bytes", "0"},
        {"--content", content, "--db", db, "--max-per-picture", "0"},
        {"--content", content, "--db", db, "--threads", "0"},
        {"--content", content, "--db", db, "--idle-timeout", "-1"},
        {"--content", content, "--db", db, "--header-timeout", "soon"},
        {"--content", content, "--db", db, "--max-connections-per-client", "0"},
        {"--content", content},
        {"--db", db},
        {"--content", content, "--db", db, "stray"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        ServerProcess process(args);
        EXPECT_EQ(process.Wait(), 2);
        EXPECT_NE(process.Stderr().find("usage:"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(db));
}

TEST(ServerProgramTest, UnusableSettingsExitWith1) {
    TempFolder temp;
    fs::create_directories(temp.path() / "content");
    WriteFile(temp.path() / "broken.json", "{");
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0", "--content", temp / "missing", "--db", temp / "c.db"},
        {"--port", "0", "--content", temp / "content", "--db", temp / "c.db", "--config", temp / "broken.json"},
        {"--port", "0", "--content", temp / "content", "--db", temp / "c.db", "--read-key", "not a key"},
        {"--port", "0", "--content", temp / "content", "--db", temp / "c.db", "--data-segment", ".."},
        {"--port", "0", "--content", temp / "content", "--db", temp / "c.db", "--public-url", "ftp://x"},
        {"--port", "0", "--content", temp / "content", "--db", temp / "c.db", "--access-log",
         temp / "no/such/dir/a.log"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        ServerProcess process(args);
        EXPECT_EQ(process.Wait(), 1);
        EXPECT_EQ(process.FirstLine(), "");
        EXPECT_NE(process.Stderr().find("tintora-server: "), std::string::npos);
    }
}

}  // namespace
}  // namespace ServerTest
