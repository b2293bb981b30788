// The real app, headless: it starts, the gallery comes up on the main page with the user's own
// coloured preview in its cell, and a tap on a picture opens the colouring screen.
#include <gtest/gtest.h>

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
    dir.Write("s.txt",
              "wait 2\n"
              "click AcceptButton\n"
              "wait 6\n"
              "screenshot " + dir / "gallery.png" + "\n"
              "dump " + dir / "gallery.json" + "\n"
              // A swipe to the next page comes to rest on it; a swipe back returns.
              "drag 450 600 150 610 0.2\n"
              "wait 1.5\n"
              "dump " + dir / "swiped.json" + "\n"
              "drag 100 600 400 610 0.2\n"
              "wait 1.5\n"
              "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/Content/CellGroup/"
              "*/Mask/Preview\n"
              "wait 4\n"
              "dump " + dir / "coloring.json" + "\n"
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
