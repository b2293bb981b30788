// The real tintora binary started on the colouring scene alone, tapped, paused and reopened.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "engine/render/Png.hpp"

using namespace ColoringSceneTest;
using namespace Tintora::Coloring;

namespace {

// Fixed notation with four decimals, so 1.5 becomes "1.5000" and no exponent ever gets into the
// script. snprintf cuts a longer number to the buffer and does not run past it.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

// Saved data goes to the data folder under tmp. Two runs given the same TempDir therefore share
// it, which is how the second one finds what the first one saved.
RunResult RunScene(const TempDir& tmp, const std::string& script) {
    tmp.Write("s.txt", script);
    return RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt", "--fast"},
        tmp.path());
}

// A failed decode is recorded with EXPECT, because gtest's ASSERT macros only work in functions
// that return void. The caller goes on with whatever image is left.
Engine::Image DecodePng(const std::string& path) {
    Engine::Image image;
    std::string error;
    EXPECT_TRUE(Engine::Png::Decode(ReadAll(path), image, error)) << path << ": " << error;
    image.channels = 4;
    return image;
}

}  // namespace

TEST(ColoringSceneRun, TapsArePausedIntoStatePreviewAndProgressAndComeBackOnReopen) {
    const Engine::VectorAsset asset = TestPicture();
    ASSERT_FALSE(asset.layers.empty());
    const std::vector<Region> regions = PickRegions(asset, 3);
    ASSERT_EQ(regions.size(), 3u);

    TempDir tmp;
    // The palette rises and settles on its first colour before the taps.
    std::string script = "settle\nwait 2\n";
    for (const Region& r : regions) script += "tapworld " + Num(r.world.x) + " " + Num(r.world.y) + "\n";
    // The pause is the moment that saves, so it comes after the wait for the fills and before
    // quit.
    script += "wait 1.5\nscreenshot shot.png\npause\nframes 2\nquit\n";
    RunResult run = RunScene(tmp, script);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string folder = tmp / "data/1";
    const std::string name = Tintora::Scenes::ColoringTestAssetName;
    const std::string statePath = folder + "/" + name + "_free.txt";
    auto state = FreeModeStateFile::Load(statePath);
    ASSERT_TRUE(state.has_value()) << run.err;
    ASSERT_EQ(state->taps.size(), 3u);
    // Tap ids count from 0, so the third tap is 2.
    EXPECT_EQ(state->currentTapId, 2);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(state->taps[i].layerId, regions[i].layer) << i;
        EXPECT_NE(state->colors[static_cast<size_t>(regions[i].layer)], GradientColor::White()) << i;
    }

    const Engine::Image preview = DecodePng(folder + "/" + name + "_free.png");
    ASSERT_EQ(preview.width, 1024);
    for (const Region& r : regions) EXPECT_TRUE(ColouredNear(preview, asset, r.world)) << r.layer;

    auto saved = nlohmann::json::parse(ReadAll(tmp / "data/cdata.cd"));
    // The flag makes a list without the picture fail; the loop alone would pass without checking
    // anything.
    bool found = false;
    for (const auto& item : saved["coloredItems"])
        if (item["itemName"] == name && item["collectionId"] == 1) {
            found = true;
            EXPECT_GE(item["freeModeProgress"].get<int>(), 1);
        }
    EXPECT_TRUE(found) << saved.dump();

    // Reopened: the overlays come back as saved, so the preview rendered at the next pause,
    // from the restored screen, shows the same colours and the state file is unchanged.
    const std::string stateText = ReadAll(statePath);
    // With the old preview deleted, the decode below can only succeed on a file written by the
    // second run. That run's script has no taps, so the colours in it can only come from the saved
    // state.
    std::filesystem::remove(folder + "/" + name + "_free.png");
    RunResult reopen = RunScene(tmp, "settle\nframes 30\nscreenshot reopen.png\npause\nframes 2\nquit\n");
    ASSERT_EQ(reopen.status, 0) << reopen.err;
    EXPECT_EQ(ReadAll(statePath), stateText);
    const Engine::Image restored = DecodePng(folder + "/" + name + "_free.png");
    for (const Region& r : regions) EXPECT_TRUE(ColouredNear(restored, asset, r.world)) << r.layer;
}
