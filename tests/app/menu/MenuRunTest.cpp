// The real app, headless: it starts, the gallery comes up on the main page with the user's own
// coloured preview in its cell, and a tap on a picture opens the colouring screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../../engine/app/ChildProcess.hpp"
#include "../../engine/app/TempDir.hpp"
#include "MenuTestSupport.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every active object with `name` in the dump, depth first.
void Find(const json& o, const std::string& name, std::vector<const json*>& out) {
    if (o.value("active", false) && o.value("name", "") == name) out.push_back(&o);
    if (o.contains("children"))
        for (const json& c : o["children"]) Find(c, name, out);
}

std::vector<const json*> Active(const json& dump, const std::string& scene, const std::string& name) {
    std::vector<const json*> out;
    for (const json& s : dump["scenes"])
        if (s["name"] == scene)
            for (const json& r : s["roots"]) Find(r, name, out);
    return out;
}

// The title of the page that fills the screen now.
std::string PageInView(const json& dump) {
    for (const json* page : Active(dump, "MenuScene", "CategoryPage(Clone)")) {
        if (std::abs((*page)["rect"][0].get<double>()) > 2.0) continue;
        std::vector<const json*> titles;
        Find(*page, "Title", titles);
        if (!titles.empty()) return titles.front()->value("text", "");
    }
    return {};
}

bool HasScene(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        if (s["name"] == name) return true;
    return false;
}

TEST(MenuRun, TheGalleryShowsTheUsersPreviewAndOpensAPicture) {
    TempDir dir;
    const std::string dataDir = dir / "data";
    // The user coloured the butterfly before: its own preview lies in the data folder.
    fs::create_directories(dataDir + "/1");
    ASSERT_TRUE(Engine::AtomicWrite(dataDir + "/1/butterfly_color_free.png", MenuTest::SolidPng(230, 40, 60, 64)));
    // No waits on the clock where the app waits on files or threads: `settle` holds the script
    // until start-up, the previews and the scene change are done.
    dir.Write(
        "s.txt",
        "frames 60\n"
        "click AcceptButton\n"
        "settle\n"
        "screenshot " +
            dir / "gallery.png" +
            "\n"
            "dump " +
            dir / "gallery.json" +
            "\n"
            // A swipe to the next page comes to rest on it; a swipe back returns.
            "drag 450 600 150 610 0.2\n"
            "wait 1.5\n"
            "dump " +
            dir / "swiped.json" +
            "\n"
            "drag 100 600 400 610 0.2\n"
            "wait 1.5\n"
            "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/Content/CellGroup/"
            "*/Mask/Preview\n"
            "settle\n"
            "dump " +
            dir / "coloring.json" +
            "\n"
            "quit\n");
    RunResult r = RunTintora({"--headless", "--data-dir", dataDir, "--script", dir / "s.txt", "--fast"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;

    const json gallery = json::parse(dir.Read("gallery.json"));
    ASSERT_TRUE(HasScene(gallery, "MenuScene"));
    EXPECT_GE(Active(gallery, "MenuScene", "ImageCell(Clone)").size(), 4u);
    bool animals = false;
    for (const json* t : Active(gallery, "MenuScene", "Title")) animals |= t->value("text", "") == "Animals";
    EXPECT_TRUE(animals) << "the first visit rests on the main page";

    EXPECT_EQ(PageInView(gallery), "Animals");
    EXPECT_EQ(PageInView(json::parse(dir.Read("swiped.json"))), "Food");

    // The first cell shows the user's red preview, not the catalogue's line drawing.
    auto previews = Active(gallery, "MenuScene", "Preview");
    ASSERT_FALSE(previews.empty());
    const json& rect = (*previews.front())["rect"];
    Engine::Image shot;
    std::string error;
    ASSERT_TRUE(Engine::Png::Decode(dir.Read("gallery.png"), shot, error)) << error;
    const int cx = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2);
    const int cy = static_cast<int>(rect[1].get<double>() + rect[3].get<double>() / 2);
    const uint8_t* px = shot.Pixel(cx, cy);
    EXPECT_GT(px[0], 200);
    EXPECT_LT(px[1], 80);

    const json coloring = json::parse(dir.Read("coloring.json"));
    EXPECT_TRUE(HasScene(coloring, "ColoringScene"));
    EXPECT_FALSE(HasScene(coloring, "MenuScene"));
    EXPECT_NE((r.out + r.err).find("OnPreviewClick: animals - butterfly_color"), std::string::npos);
}

}  // namespace

namespace {

// Pixels of the rect (screen pixels, top-left origin) in clear colour, far from the cream
// ground, the black lines and white.
int ColouredPixels(const Engine::Image& shot, const json& rect) {
    int n = 0;
    const int x0 = static_cast<int>(rect[0].get<double>()), y0 = static_cast<int>(rect[1].get<double>());
    const int w = static_cast<int>(rect[2].get<double>()), h = static_cast<int>(rect[3].get<double>());
    for (int y = std::max(0, y0); y < std::min(shot.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x0 + w); ++x) {
            const uint8_t* p = shot.Pixel(x, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            n += hi - lo > 90;
        }
    return n;
}

TEST(MenuRun, BackFromColouringTheCellShowsTheUsersColours) {
    TempDir dir;
    const std::string dataDir = dir / "data";
    const std::string preview =
        "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/Content/CellGroup/"
        "*/Mask/Preview\n";
    dir.Write("s.txt",
              "frames 60\nclick AcceptButton\nsettle\n"
              "screenshot " +
                  dir / "before.png" + "\ndump " + dir / "before.json" + "\n" + preview +
                  // Two regions of the butterfly once the palette has risen, then back to the gallery.
                  "settle\nwait 2\ntap 150 230\nwait 1\ntap 270 320\nwait 1.5\nclick BackButton\nsettle\n"
                  "screenshot " +
                  dir / "after.png" + "\ndump " + dir / "after.json" + "\nquit\n");
    // No ad fill: the way back would otherwise wait behind an interstitial for its close button.
    RunResult r = RunTintora(
        {"--headless", "--data-dir", dataDir, "--ads", "never", "--script", dir / "s.txt", "--fast"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dataDir + "/1/butterfly_color_free.png"));

    const json after = json::parse(dir.Read("after.json"));
    ASSERT_TRUE(HasScene(after, "MenuScene"));
    EXPECT_FALSE(HasScene(after, "ColoringScene"));
    EXPECT_EQ(PageInView(after), "Animals") << "the way back rests on the page of the picture";

    auto cell = [&](const char* name) {
        const json dump = json::parse(dir.Read(std::string(name) + ".json"));
        auto previews = Active(dump, "MenuScene", "Preview");
        EXPECT_FALSE(previews.empty());
        Engine::Image shot;
        std::string error;
        EXPECT_TRUE(Engine::Png::Decode(dir.Read(std::string(name) + ".png"), shot, error)) << error;
        return previews.empty() ? 0 : ColouredPixels(shot, (*previews.front())["rect"]);
    };
    const int before = cell("before"), now = cell("after");
    EXPECT_LT(before, 50);
    EXPECT_GT(now, 400) << "the cell shows the preview made from the user's colours";
}

// Each click comes straight after `settle`: were the transition cover still fading or waiting
// for the next screen, the click would land on it and the script would stop.
TEST(MenuRun, SettleWaitsForTheTransitionCoverSoTheNextClickReachesTheScreen) {
    TempDir dir;
    const std::string preview =
        "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/Content/CellGroup/"
        "*/Mask/Preview\n";
    dir.Write("s.txt", "frames 60\nclick AcceptButton\nsettle\n" + preview + "settle\nclick BackButton\nsettle\n" +
                           preview + "settle\ndump " + dir / "end.json" + "\nquit\n");
    RunResult r = RunTintora(
        {"--headless", "--data-dir", dir / "data", "--ads", "never", "--script", dir / "s.txt", "--fast"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("covered by"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("still pending"), std::string::npos) << r.err;
    const json end = json::parse(dir.Read("end.json"));
    EXPECT_TRUE(HasScene(end, "ColoringScene"));
    EXPECT_TRUE(Active(end, "DontDestroyOnLoad", "SceneTransition").empty()) << "the cover is gone";
}

TEST(MenuRun, TheHeaderAndPageTitlesStartWhereTheCardsDoInEveryWindowShape) {
    struct Case {
        const char* name;
        const char* size;
    };
    const Case cases[] = {{"phone", "540x960"}, {"tablet", "768x1024"}, {"landscape", "1280x800"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("s.txt", "settle\nclick AcceptButton\nsettle\nframes 10\ndump " + dir / "d.json" + "\nquit\n");
        RunResult r = RunTintora({"--headless", "--data-dir", dir / "data", "--size", c.size, "--ads", "never",
                                  "--script", dir / "s.txt", "--fast"},
                                 dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const json dump = json::parse(dir.Read("d.json"));
        // The page in view, its title and its first card.
        const json* page = nullptr;
        for (const json* p : Active(dump, "MenuScene", "CategoryPage(Clone)"))
            if (std::abs((*p)["rect"][0].get<double>()) < 2.0) page = p;
        ASSERT_NE(page, nullptr);
        std::vector<const json*> titles, cards;
        Find(*page, "Title", titles);
        Find(*page, "Card", cards);
        ASSERT_FALSE(titles.empty());
        ASSERT_FALSE(cards.empty());
        double left = 1e9, right = -1e9;
        for (const json* card : cards) {
            left = std::min(left, (*card)["rect"][0].get<double>());
            right = std::max(right, (*card)["rect"][0].get<double>() + (*card)["rect"][2].get<double>());
        }
        const double width = std::stod(std::string(c.size).substr(0, std::string(c.size).find('x')));
        // The cards sit in the middle of the window.
        EXPECT_NEAR(left, width - right, 1.0);
        EXPECT_NEAR((*titles.front())["rect"][0].get<double>(), left, 1.0) << "page title";
        const auto logos = Active(dump, "MenuScene", "Logo");
        ASSERT_FALSE(logos.empty());
        EXPECT_NEAR((*logos.front())["rect"][0].get<double>(), left, 1.0) << "header";
    }
}

TEST(MenuRun, OnANotchedPhoneTheGalleryFadesOutAboveTheHomeBarInsteadOfEndingInACut) {
    TempDir dir;
    dir.Write("s.txt", "settle\nclick AcceptButton\nsettle\nframes 10\nscreenshot " + dir / "s.png" + "\nquit\n");
    RunResult r = RunTintora({"--headless", "--data-dir", dir / "data", "--safe-area", "0,80,0,60", "--ads", "never",
                              "--script", dir / "s.txt", "--fast"},
                             dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    Engine::Image shot;
    std::string error;
    ASSERT_TRUE(Engine::Png::Decode(dir.Read("s.png"), shot, error)) << error;
    ASSERT_EQ(shot.height, 960);
    // How far a row strays from the background at its most.
    auto strays = [&shot](int y) {
        int most = 0;
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = shot.Pixel(x, y);
            most = std::max({most, std::abs(p[0] - 0xFF), std::abs(p[1] - 0xF7), std::abs(p[2] - 0xEF)});
        }
        return most;
    };
    const int cut = 960 - 60;  // where the list stops, top-down
    EXPECT_GT(strays(cut - 100), 100) << "cards well above the edge";
    EXPECT_LT(strays(cut - 2), 24) << "the cards are faded out at the edge";
    EXPECT_LT(strays(cut + 10), 8) << "nothing under the home bar";
}

}  // namespace
