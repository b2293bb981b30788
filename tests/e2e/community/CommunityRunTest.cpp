// Two users of the real app, headless, against one tintora-server on 127.0.0.1. User A colours
// the picture and publishes it from the finish screen's community dialog (refused below the
// threshold; with no publication left the popup's video gives one). User B finds A's version
// on the gallery's community page and in the finish screen's dialog and likes it once. A's
// own gallery cell then shows the server's like count.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include <httplib.h>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedData.hpp"
#include "engine/net/Digest.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Server {
public:
    explicit Server(const std::string& dir)
        : process_((fs::create_directories(dir), TINTORA_SERVER_BIN),
                   {"--port", "0", "--content", TINTORA_SOURCE_DIR "/assets/content", "--db", dir + "/community.db"},
                   dir) {
        const std::string prefix = "listening on ";
        for (int i = 0; i < 2000 && port_ == 0; ++i) {
            const std::string out = process_.Stdout();
            const size_t at = out.find(prefix);
            if (at != std::string::npos && out.find('\n', at) != std::string::npos)
                port_ = std::atoi(out.c_str() + at + prefix.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Server() {
        process_.Signal(SIGTERM);
        process_.Wait();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    ChildProcess process_;
    int port_ = 0;
};

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

// Taps on the `count` largest regions of the colouring scene's picture.
std::string Taps(int count) {
    std::string s;
    for (const auto& r : ColoringSceneTest::PickRegions(ColoringSceneTest::TestPicture(), count))
        s += "tapworld " + Num(r.world.x) + " " + Num(r.world.y) + "\n";
    return s;
}

// Every text of the dump's objects named `name`.
void Texts(const json& node, const std::string& name, std::vector<std::string>& out) {
    if (node.contains("name") && node["name"] == name && node.contains("text")) out.push_back(node["text"]);
    if (node.contains("roots"))
        for (const json& c : node["roots"]) Texts(c, name, out);
    if (node.contains("children"))
        for (const json& c : node["children"]) Texts(c, name, out);
}
std::vector<std::string> Texts(const std::string& dumpText, const std::string& name) {
    std::vector<std::string> out;
    const json dump = json::parse(dumpText);
    for (const json& s : dump["scenes"]) Texts(s, name, out);
    return out;
}
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int PrefInt(const TempDir& dir, const std::string& data, const std::string& key) {
    const json prefs = json::parse(dir.Read(data + "/prefs.json"));
    return prefs.contains(key) ? prefs[key]["v"].get<int>() : -1;
}

class CommunityRun : public ::testing::Test {
protected:
    RunResult Run(const std::string& data, const std::string& script, const std::vector<std::string>& extra) {
        const std::string file = "script" + std::to_string(++runs) + ".txt";
        dir.Write(file, script);
        // A small window keeps the software renderer's frames cheap.
        std::vector<std::string> args = {
            "--headless",   "--fast", "--size", "360x640", "--data-dir",          dir / data, "--host",
            server->Host(), "--ads",  "always", "--now",   "2027-01-05T09:00:00", "--script", dir / file};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTintora(args, dir.path());
    }
    // The server's answer to a community GET, as the app asks it.
    std::string Get(const std::string& query) {
        httplib::Client client("127.0.0.1", server->port());
        auto r = client.Get("/community/uploader/" + query +
                            "&secret_key=" + Engine::Md5Hex(Tintora::Remote::CommunityEndpoint::Settings().readKey));
        return r ? r->body : "";
    }
    Tintora::Remote::UploadedData Versions() {
        Tintora::Remote::UploadedData out;
        std::string error;
        EXPECT_TRUE(Tintora::Remote::UploadedData::Parse(Get("?get_by=picture_id&pic_id=1_lion_color"), out, error))
            << error;
        return out;
    }

    TempDir dir;
    std::unique_ptr<Server> server = std::make_unique<Server>(dir / "server");
    int runs = 0;
};

}  // namespace

TEST_F(CommunityRun, APublicationTravelsFromOneUserToAnother) {
    ASSERT_GT(server->port(), 0);
    const std::vector<std::string> scene = {"--scene", "ColoringScene"};

    // A: a little colour is not enough to publish.
    RunResult low = Run("a",
                        "settle\nwait 2\n" + Taps(1) +
                            "wait 1\nclick DoneButton\nwait 5\nclick CommunityButton\nwait 1.5\n"
                            "click PublishButton\nwait 0.3\ndump " +
                            dir / "a_low.json" + "\nquit\n",
                        scene);
    ASSERT_EQ(low.status, 0) << low.err;
    EXPECT_TRUE(Holds(Texts(dir.Read("a_low.json"), "InfoText"), "Nothing to publish yet"));
    EXPECT_TRUE(Versions().files.empty());
    EXPECT_EQ(PrefInt(dir, "a", "PublishesCountKey"), 2);

    // A: coloured past half, published; the allowance goes down by one.
    RunResult pub = Run("a",
                        "settle\nwait 2\n" + Taps(200) +
                            "wait 1\nclick DoneButton\nwait 5\nclick CommunityButton\n"
                            "wait 1.5\nclick PublishButton\nwait 2\ndump " +
                            dir / "a_pub.json" + "\nquit\n",
                        scene);
    ASSERT_EQ(pub.status, 0) << pub.err;
    const int afterPublish = PrefInt(dir, "a", "PublishesCountKey");
    // The second start adds one publication: 2 + 1 - 1.
    EXPECT_EQ(afterPublish, 2);
    const auto versions = Versions();
    ASSERT_EQ(versions.files.size(), 1u) << pub.err;
    const std::string userA = versions.files[0].GetFileName(true);
    EXPECT_NE(dir.Read("a/published_img_data.json").find(versions.files[0].url), std::string::npos);
    EXPECT_TRUE(Holds(Texts(dir.Read("a_pub.json"), "InfoText"), "Your picture is published"));

    // A: with no publication left the popup offers a video, and the video gives one.
    {
        json prefs = json::parse(dir.Read("a/prefs.json"));
        prefs["PublishesCountKey"]["v"] = 0;
        dir.Write("a/prefs.json", prefs.dump());
    }
    // Nothing new was coloured, so there is no replay to wait for.
    RunResult popup = Run("a",
                          "settle\nwait 2\nclick DoneButton\nwait 4\n"
                          "click CommunityButton\nwait 1.5\nclick PublishButton\nwait 1\n"
                          "click WatchButton\nwait 6\ndump " +
                              dir / "a_popup.json" + "\nquit\n",
                          scene);
    ASSERT_EQ(popup.status, 0) << popup.err;
    EXPECT_NE(popup.err.find("rewarded ad earned"), std::string::npos) << popup.err;
    EXPECT_EQ(PrefInt(dir, "a", "PublishesCountKey"), 1);
    const auto counters = Texts(dir.Read("a_popup.json"), "Text");
    EXPECT_TRUE(Holds(counters, "1"));

    // B: the gallery's community page holds A's version, with no your-art mark; its tap opens
    // the community dialog, where B likes it, pulls the row to refresh and colours the picture.
    const std::string menuDialog = "Menu/CommunityDialogCanvas/CommunityDialog/Card/";
    RunResult gallery =
        Run("b",
            "frames 60\nclick AcceptButton\nsettle\nwait 2\nclick CommunityTab\n"
            "wait 2\nsettle\nwait 1\nscreenshot " +
                dir / "b_community.png" +
                "\n"
                "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/"
                "Content/CellGroup/*/Mask/Preview\nwait 1\nsettle\nwait 1\nscreenshot " +
                dir / "b_dialog.png" +
                "\n"
                "click " +
                menuDialog + "LikeButton\nwait 0.3\ndump " + dir / "b_dialog_like.json" +
                "\nwait 3.5\ndrag 60 510 340 510 0.3\nwait 2\nsettle\nwait 0.5\ndump " + dir / "b_dialog_refresh.json" +
                "\n"
                "click " +
                menuDialog + "ColoringButton\nwait 3\nsettle\nwait 1\n" + Taps(3) +
                "wait 1\nclick DoneButton\nwait 5\nclick CommunityButton\nwait 2\n"
                "click CommunityDialogCanvas/FinishCommunityDialog/Card/ContentScroll/ItemsContainer/UploadedItem\n"
                "wait 1\nclick LikeButton\n"
                "wait 0.3\ndump " +
                dir / "b_like.json" + "\nquit\n",
            {});
    ASSERT_EQ(gallery.status, 0) << gallery.err;
    EXPECT_NE(gallery.err.find("Download random 60 images into Menu Community category."), std::string::npos);
    EXPECT_NE(gallery.err.find("OnPreviewClick: community - lion_color"), std::string::npos) << gallery.err;
    EXPECT_TRUE(Holds(Texts(dir.Read("b_dialog_like.json"), "LikesText"), "1"));
    EXPECT_TRUE(Holds(Texts(dir.Read("b_dialog_like.json"), "InfoText"), "You liked this picture"));
    EXPECT_NE(gallery.err.find("Download random 10 images by picture id: 1_lion_color"), std::string::npos);
    // The pull asked the server again and the rebuilt row keeps the like.
    EXPECT_TRUE(Holds(Texts(dir.Read("b_dialog_refresh.json"), "LikesText"), "1")) << gallery.err;
    EXPECT_EQ(Get("liker.php?pic_id=1_lion_color&file_name=" + userA), "1|0");
    EXPECT_NE(dir.Read("b/rated_img_data.json").find(userA), std::string::npos);
    // Liked in the menu already, so the finish screen's dialog says so.
    EXPECT_TRUE(Holds(Texts(dir.Read("b_like.json"), "InfoText"), "You have rated this picture already"));

    // A: the own publication on the community page has a dim like that cannot like it; the own
    // gallery cell shows the server's likes and points at the new one.
    RunResult mine =
        Run("a",
            "frames 60\nclick AcceptButton\nsettle\nwait 2\nclick CommunityTab\nwait 2\n"
            "settle\nwait 1\n"
            "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/"
            "Content/CellGroup/*/Mask/Preview\nwait 1\nsettle\nwait 0.5\nclick " +
                menuDialog + "LikeButton\nwait 0.3\ndump " + dir / "a_dialog.json" + "\nclick " + menuDialog +
                "CloseButton\nwait 1\n"
                "click MyGalleryTab\nwait 2\nsettle\nwait 1\nscreenshot " +
                dir / "a_my.png" + "\ndump " + dir / "a_my.json" + "\nquit\n",
            {});
    ASSERT_EQ(mine.status, 0) << mine.err;
    EXPECT_TRUE(Holds(Texts(dir.Read("a_dialog.json"), "InfoText"), "You cannot like your own art")) << mine.err;
    EXPECT_EQ(Get("liker.php?pic_id=1_lion_color&file_name=" + userA), "1|0");
    EXPECT_TRUE(Holds(Texts(dir.Read("a_my.json"), "Count Text"), "1")) << mine.err;
    if (const char* keep = std::getenv("TINTORA_COMMUNITY_SHOTS"))
        for (const char* f : {"b_community.png", "b_dialog.png", "a_my.png"})
            fs::copy_file(dir / f, std::string(keep) + "/" + f, fs::copy_options::overwrite_existing);
}
