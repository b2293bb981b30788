// The real tintora binary: the back key on the drawn share sheet closes the sheet and nothing
// under it, as the system's sheet does on a phone.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"

using namespace ColoringSceneTest;
using nlohmann::json;

namespace {

// Fixed notation with four decimals, so the script never gets an exponent: 1.5 becomes "1.5000"
// and 0.00001 becomes "0.0000".
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

// Depth-first search that stops at an inactive object, so a hit means the object and all its
// ancestors are active. An object without an "active" key counts as inactive.
bool ActiveIn(const json& o, const std::string& name) {
    if (!o.value("active", false)) return false;
    if (o.value("name", "") == name) return true;
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (ActiveIn(c, name)) return true;
    return false;
}

// True when one root of one scene leads to a hit. The dump must hold "scenes" and "roots": a const
// json does not add a missing key.
bool Active(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        for (const json& r : s["roots"])
            if (ActiveIn(r, name)) return true;
    return false;
}

TEST(FinishBackRun, BackOnTheShareSheetClosesOnlyTheSheet) {
    TempDir tmp;
    const std::vector<Region> regions = PickRegions(TestPicture(), 2);
    ASSERT_FALSE(regions.empty());
    std::string script = "settle\nwait 2\n";
    for (const Region& r : regions) script += "tapworld " + Num(r.world.x) + " " + Num(r.world.y) + "\n";
    script +=
        "wait 1\nclick DoneButton\nwait 8\nclick ShareButton\nwait 1\n"
        "dump sheet.json\n"
        "key back\nwait 0.5\n"
        "dump after.json\n"
        "quit\n";
    tmp.Write("s.txt", script);
    RunResult run = RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt"}, tmp.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const json sheet = json::parse(tmp.Read("sheet.json"));
    const json after = json::parse(tmp.Read("after.json"));
    // Fatal, because without an open sheet the later check that it is gone would pass without
    // proving anything.
    ASSERT_TRUE(Active(sheet, "ShareSheet"));
    EXPECT_TRUE(Active(sheet, "ShareButton"));
    EXPECT_FALSE(Active(after, "ShareSheet"));
    // Still on the finish screen of the same picture.
    EXPECT_TRUE(Active(after, "ShareButton"));
    // The colouring manager is still active too, so the key press did not leave the scene.
    EXPECT_TRUE(Active(after, "GeneralColoringManager"));
}

}  // namespace
