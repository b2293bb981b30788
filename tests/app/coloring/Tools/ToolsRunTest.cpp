// The real tintora binary on the colouring scene: a palette family and page are chosen, a region
// is filled, another family takes over, the eyedropper takes the first region's colour back and
// the next fill uses it, all through the user's own taps.
#include <gtest/gtest.h>

#include <cstdio>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Palette/Palettes.hpp"
#include "app/scenes/ColoringScene.hpp"

using namespace ColoringSceneTest;
using namespace Tintora::Coloring;

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

constexpr const char* kSubtypes = "Canvas/FreeModeUi/BottomPanel/PaletteArea/PaletteRoot/Palette/SwitchSubtypeManager";

TEST(ToolsRun, EyedropperCarriesOneRegionsColourToTheNextFill) {
    const std::vector<Region> regions = PickRegions(TestPicture(), 2);
    ASSERT_EQ(regions.size(), 2u);
    const Tintora::Struct::Palettes palettes = Tintora::Struct::Palettes::LoadShipped();
    ASSERT_GT(palettes.basePalettes.size(), 2u);
    ASSERT_FALSE(palettes.gradientPalettes.empty());
    // Base page 2 settles on its first colour; the Gradient family's first page on its own.
    const GradientColor chosen = palettes.basePalettes[2].colors.at(0);
    const GradientColor otherFamily = palettes.gradientPalettes[0].colors.at(0);
    ASSERT_NE(chosen, otherFamily);

    const auto tapWorld = [](const Region& r) { return "tapworld " + Num(r.world.x) + " " + Num(r.world.y) + "\n"; };
    std::string script = "settle\nwait 2\n";
    script += "click BaseTypeButton\nwait 1\n";
    script += std::string("click ") + kSubtypes + "/BaseSwitcher/Content/Cell 2/CellImage\nwait 1.5\n";
    script += tapWorld(regions[0]) + "wait 1.5\n";
    script += "click GradientTypeButton\nwait 1.5\n";
    script += "click PipetteButton\nwait 0.5\nscreenshot armed.png\n";
    // The pick: a tap on the first region while the eyedropper is armed.
    script += tapWorld(regions[0]) + "wait 1.5\n";
    script += tapWorld(regions[1]) + "wait 1.5\nscreenshot done.png\npause\nframes 2\nquit\n";

    TempDir tmp;
    tmp.Write("s.txt", script);
    RunResult run = RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt", "--fast"},
        tmp.path());
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string name = Tintora::Scenes::ColoringTestAssetName;
    auto state = FreeModeStateFile::Load(tmp / ("data/1/" + name + "_free.txt"));
    ASSERT_TRUE(state.has_value()) << run.err;
    // Two fills: the pick itself filled nothing.
    ASSERT_EQ(state->taps.size(), 2u) << run.err;
    const GradientColor a = state->colors.at(static_cast<size_t>(regions[0].layer));
    const GradientColor b = state->colors.at(static_cast<size_t>(regions[1].layer));
    EXPECT_EQ(a, chosen);
    EXPECT_EQ(b, a);
    EXPECT_NE(b, otherFamily);
}

}  // namespace
