// The real app, headless, against tintora-server serving the shipped content plus one picture
// that is only on the host: the first start downloads its gallery preview, the next start shows
// it, and a tap downloads the picture with its raster layer and opens the colouring screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "../../engine/app/ChildProcess.hpp"
#include "../../engine/app/TempDir.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kShipped = TINTORA_SOURCE_DIR "/assets/content";

// tintora-server on a free port over `content`.
class Server {
public:
    // The comma expression creates `dir` while process_ is being initialised, because the child
    // gets that folder for its run and for its database. port_ is declared after process_ and
    // becomes 0 before the body starts to poll.
    Server(const std::string& dir, const std::string& content)
        : process_((fs::create_directories(dir), TINTORA_SERVER_BIN),
                   {"--port", "0", "--content", content, "--db", dir + "/community.db"}, dir) {
        const std::string prefix = "listening on ";
        // Polls for at most 2000 × 10 ms, about 20 s. If the line does not arrive, port_ stays 0,
        // which the test checks before using Host().
        for (int i = 0; i < 2000 && port_ == 0; ++i) {
            const std::string out = process_.Stdout();
            const size_t at = out.find(prefix);
            // The newline must have arrived too: a partial read such as "listening on 80" of
            // "listening on 8080" would otherwise yield the wrong port.
            if (at != std::string::npos && out.find('\n', at) != std::string::npos)
                port_ = std::atoi(out.c_str() + at + prefix.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Server() {
        // Ask the child to end, then wait, so it no longer uses its folder when the destructor
        // returns.
        process_.Signal(SIGTERM);
        process_.Wait();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    ChildProcess process_;
    int port_ = 0;
};

// The shipped content with "newlion_color" added first on the main page, online only.
void MakeHostContent(const TempDir& dir, const std::string& content) {
    // fs::copy does not create missing parent folders, so "host" has to exist first.
    fs::create_directories(fs::path(content).parent_path());
    fs::copy(kShipped, content, fs::copy_options::recursive);
    // The new picture reuses the files of "lion_color" under its own name: asset, raster layer and
    // preview, the three the run downloads.
    fs::copy_file(content + "/1/lion_color.asset", content + "/1/newlion_color.asset");
    fs::copy_file(content + "/1/lion_color_raster_front.png", content + "/1/newlion_color_raster_front.png");
    fs::copy_file(content + "/Previews/1/lion_color.png", content + "/Previews/1/newlion_color.png");
    // This path is relative to `dir`, so `content` has to be dir/"host/content" for the edit to
    // reach the copied folder.
    std::string data = dir.Read("host/content/my_data.xml");
    const std::string picture =
        "  <picture name=\"newlion_color\" category=\"1\" type=\"Free\" online=\"true\" offset=\"0\" back=\"false\" "
        "raster_back=\"false\" raster_front=\"true\" color32=\"#FFF4E0\" new=\"true\" special=\"false\">\n"
        "    <tags>\n      <tag name=\"animals\" order=\"-1\" />\n    </tags>\n  </picture>\n";
    // The marker "<data>\n" is 7 characters long, so the picture lands directly behind it and
    // ahead of the existing entries.
    data.insert(data.find("<data>\n") + 7, picture);
    dir.Write("host/content/my_data.xml", data);
    // A catalogue copied along would not list the added files, so it goes before the studio builds
    // one from the folder.
    fs::remove(content + "/content_catalog.json");
    RunResult r = [&] {
        ChildProcess studio(TINTORA_STUDIO_BIN, {"catalog", content}, dir.path());
        // Braced initialisers run left to right, so Wait() has returned before the two outputs are
        // read.
        RunResult out{studio.Wait(), studio.Stdout(), studio.Stderr()};
        return out;
    }();
    ASSERT_EQ(r.status, 0) << r.err;
}

bool HasScene(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        if (s["name"] == name) return true;
    return false;
}

TEST(RoadRun, APictureOnlyOnTheHostShowsAfterItsPreviewArrivedAndOpensAfterItsDownload) {
    // Declared before the server and therefore destroyed after it: the child has stopped by the
    // time its folder goes.
    TempDir dir;
    const std::string content = dir / "host/content";
    MakeHostContent(dir, content);
    Server server(dir / "host", content);
    ASSERT_GT(server.port(), 0);
    // Both runs share this data folder, so the second one starts with the preview the first one
    // cached.
    const std::string data = dir / "data";
    const std::string cache = data + "/content_cache/files/";

    dir.Write("first.txt", "frames 60\nclick AcceptButton\nsettle\nwait 8\nquit\n");
    RunResult first =
        RunTintora({"--headless", "--data-dir", data, "--host", server.Host(), "--script", dir / "first.txt", "--fast"},
                   dir.path());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("First recycle online data was finished"), std::string::npos) << first.err;
    EXPECT_TRUE(fs::exists(cache + "Previews/1/newlion_color.png")) << "the walk downloads the missing preview";
    EXPECT_FALSE(fs::exists(cache + "1/newlion_color.asset")) << "the picture itself waits for a tap";

    dir.Write("second.txt",
              "settle\nwait 10\n"
              "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/Content/CellGroup/"
              "*/Mask/Preview\n"
              "wait 5\n"
              "dump " +
                  dir / "coloring.json" + "\nquit\n");
    RunResult second = RunTintora(
        {"--headless", "--data-dir", data, "--host", server.Host(), "--script", dir / "second.txt", "--fast"},
        dir.path());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("OnPreviewClick: animals - newlion_color"), std::string::npos) << second.err;
    EXPECT_TRUE(fs::exists(cache + "1/newlion_color.asset"));
    EXPECT_TRUE(fs::exists(cache + "1/newlion_color_raster_front.png")) << "its raster layer comes along";
    // The log must not complain that the asset or the raster layer is unlisted; the shared name
    // prefix covers both.
    EXPECT_EQ(second.err.find("no catalogue lists \"1/newlion_color"), std::string::npos) << second.err;
    const json coloring = json::parse(dir.Read("coloring.json"));
    EXPECT_TRUE(HasScene(coloring, "ColoringScene"));
    EXPECT_FALSE(HasScene(coloring, "MenuScene"));
}

}  // namespace
