// The real app, headless, on a phone and a tablet: its tabs bar lights All on the main page, a
// tab tap lands on the page of its kind and lights that tab, and a swipe moves the light with
// the page. A lit tab is the accent-coloured pill in the screenshot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../engine/app/ChildProcess.hpp"
#include "../../engine/app/TempDir.hpp"
#include "engine/render/Png.hpp"
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

void Find(const json& o, const std::string& name, std::vector<const json*>& out) {
    if (o.value("active", false) && o.value("name", "") == name) out.push_back(&o);
    if (o.contains("children"))
        for (const json& c : o["children"]) Find(c, name, out);
}

const json* First(const json& dump, const std::string& name) {
    std::vector<const json*> out;
    for (const json& s : dump["scenes"])
        if (s["name"] == "MenuScene")
            for (const json& r : s["roots"]) Find(r, name, out);
    return out.empty() ? nullptr : out.front();
}

// The title of the page that fills the list now.
std::string PageInView(const json& dump) {
    std::vector<const json*> pages;
    for (const json& s : dump["scenes"])
        if (s["name"] == "MenuScene")
            for (const json& r : s["roots"]) Find(r, "CategoryPage(Clone)", pages);
    for (const json* page : pages) {
        if (std::abs((*page)["rect"][0].get<double>()) > 2.0) continue;
        std::vector<const json*> titles;
        Find(*page, "Title", titles);
        if (!titles.empty()) return titles.front()->value("text", "");
    }
    return {};
}

// The tabs whose pill is the accent colour, sampled in the middle above the caption.
std::vector<std::string> LitTabs(const json& dump, const Engine::Image& shot) {
    std::vector<std::string> lit;
    for (const char* name : {"MyGalleryTab", "AllTab", "CommunityTab"}) {
        const json* tab = First(dump, name);
        if (!tab) continue;
        const json& r = (*tab)["rect"];
        const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() * 0.5);
        const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() * 0.17);
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
        const uint8_t* p = shot.Pixel(x, y);
        if (p[0] > 200 && p[1] > 90 && p[1] < 150 && p[2] < 120) lit.push_back(name);
    }
    return lit;
}

struct Step {
    const char* command;
    const char* page;
    std::vector<std::string> lit;
};

TEST(MenuTabsRun, TabsLightThePageInViewAndTakeTheUserToTheirPage) {
    const std::vector<Step> steps = {
        {"", "Animals", {"AllTab"}},
        {"click CommunityTab", "Community", {"CommunityTab"}},
        {"drag 450 620 90 630 0.25", "Animals", {"AllTab"}},
        {"click MyGalleryTab", "My Pictures", {"MyGalleryTab"}},
        {"click AllTab", "Animals", {"AllTab"}},
        {"drag 90 620 450 630 0.25", "Community", {"CommunityTab"}},
    };
    for (const char* size : {"540x960", "768x1024"}) {
        SCOPED_TRACE(size);
        TempDir dir;
        std::string script = "frames 60\nclick AcceptButton\nsettle\nwait 2\n";
        for (size_t i = 0; i < steps.size(); ++i) {
            if (*steps[i].command) script += std::string(steps[i].command) + "\nwait 1.5\n";
            script += "screenshot " + dir / ("s" + std::to_string(i) + ".png") + "\n";
            script += "dump " + dir / ("s" + std::to_string(i) + ".json") + "\n";
        }
        script += "quit\n";
        dir.Write("s.txt", script);
        RunResult r =
            RunTintora({"--headless", "--size", size, "--data-dir", dir / "data", "--script", dir / "s.txt", "--fast"},
                       dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string("after \"") + steps[i].command + "\"");
            const json dump = json::parse(dir.Read("s" + std::to_string(i) + ".json"));
            Engine::Image shot;
            std::string error;
            ASSERT_TRUE(Engine::Png::Decode(dir.Read("s" + std::to_string(i) + ".png"), shot, error)) << error;
            EXPECT_EQ(PageInView(dump), steps[i].page);
            EXPECT_EQ(LitTabs(dump, shot), steps[i].lit);
        }
    }
}

}  // namespace
