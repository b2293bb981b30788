// The real tintora binary on the colouring scene: taps, Done, and the finish screen comes up
// over the picture with its buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "engine/render/Png.hpp"

using namespace ColoringSceneTest;

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

// Runs the colouring scene: `count` regions tapped, then `rest` of the script.
RunResult ColourThen(const TempDir& tmp, int count, const std::string& rest) {
    const std::vector<Region> regions = PickRegions(TestPicture(), count);
    EXPECT_FALSE(regions.empty());
    std::string script = "settle\nwait 2\n";
    for (const Region& r : regions) script += "tapworld " + Num(r.world.x) + " " + Num(r.world.y) + "\n";
    tmp.Write("s.txt", script + rest);
    return RunTintora({"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt"},
                      tmp.path());
}

}  // namespace

TEST(FinishRun, DoneBringsUpTheFinishScreenWithThePicture) {
    TempDir tmp;
    RunResult run =
        ColourThen(tmp, static_cast<int>(TestPicture().layers.size() / 3) + 2,
                   "wait 1.5\nscreenshot before.png\nclick DoneButton\nwait 0.5\nscreenshot replay.png\nwait 8\n"
                   "screenshot finish.png\ndump finish.json\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dump = ReadAll(tmp / "finish.json");
    for (const char* name :
         {"FinishScreen", "SaveButton", "ShareButton", "BackToColoringButton", "RateUsButton", "Menu"})
        EXPECT_NE(dump.find(std::string("\"") + name + "\""), std::string::npos) << name;
    Engine::Image shot;
    std::string error;
    ASSERT_TRUE(Engine::Png::Decode(ReadAll(tmp / "finish.png"), shot, error)) << error;
    EXPECT_GT(shot.width, 0);
    // Kept for a look when asked.
    if (const char* keep = std::getenv("TINTORA_FINISH_SHOTS")) {
        for (const char* f : {"before.png", "replay.png", "finish.png", "finish.json"})
            std::filesystem::copy_file(tmp / f, std::string(keep) + "/" + f,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(FinishRun, ASecondDoneTapLandsOnTheFinishScreenNotOnDone) {
    TempDir tmp;
    // The colouring screen's panels are still leaving when the second tap comes.
    RunResult run = ColourThen(tmp, 2, "wait 1\nclick DoneButton\nwait 0.4\nclick DoneButton\nquit\n");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("click: 'DoneButton' is covered by 'Underlay'"), std::string::npos) << run.err;
}

TEST(FinishRun, QuittingRightAfterShareStillWritesTheImageWhole) {
    TempDir tmp;
    // The image is still being drawn band by band when the app quits.
    RunResult run = ColourThen(tmp, 2, "wait 1\nclick DoneButton\nwait 8\nclick ShareButton\nwait 0.15\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    Engine::Image shared;
    std::string error;
    ASSERT_TRUE(Engine::Png::Decode(ReadAll(tmp / "data/share.png"), shared, error)) << error;
    EXPECT_EQ(shared.width, 1024);
}
