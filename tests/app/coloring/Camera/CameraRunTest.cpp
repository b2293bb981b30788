// The real tintora binary on the colouring scene: pinched, dragged and wheeled by a script, with
// the camera read back from the scene dump, and taps under zoom still filling their regions.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/coloring/Model/FreeMode/GradientColor.hpp"
#include "app/scenes/ColoringScene.hpp"

using namespace ColoringSceneTest;
using namespace Tintora::Coloring;

namespace {

// The scripts' pointer positions and the pixel formulas below share this size. No size is passed
// to the binary, so a different headless screen would shift both the touches and the expected
// positions.
constexpr float ScreenW = 540, ScreenH = 960;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

// As the dump prints it: size is half the view's height in world units, closest and widest are its
// limits. The numbers mean something only when found is true.
struct CameraState {
    bool found = false;
    float size = 0, closest = 0, widest = 0, x = 0, y = 0;
};

// Searches depth first through "children" and stops at the first camera whose text parses. The
// text is read by position, whatever its label words: "a 9.8 b 0.98..9.8 c 1 2" gives size 9.8,
// closest 0.98, widest 9.8 and centre (1, 2).
bool FindCamera(const nlohmann::json& o, CameraState& out) {
    if (o.value("name", "") == "MainCamera" && o.contains("text")) {
        std::istringstream s(o["text"].get<std::string>());
        // Keeps the point as the decimal separator for the stream's numbers, whatever the global
        // locale.
        s.imbue(std::locale::classic());
        std::string word, range;
        s >> word >> out.size >> word >> range >> word >> out.x >> out.y;
        const size_t dots = range.find("..");
        // Text cut short before the range leaves it empty and ends here too; size may already be
        // written by then, but found stays false.
        if (dots == std::string::npos) return false;
        out.closest = std::stof(range.substr(0, dots));
        out.widest = std::stof(range.substr(dots + 2));
        out.found = true;
        return true;
    }
    if (o.contains("children"))
        for (const auto& c : o["children"])
            if (FindCamera(c, out)) return true;
    return false;
}

// Parses without exceptions, so a malformed dump comes back as found == false and the caller's own
// assertion reports it.
CameraState ReadCamera(const std::string& path) {
    CameraState state;
    const auto dump = nlohmann::json::parse(ReadAll(path), nullptr, false);
    if (dump.is_discarded()) return state;
    // Visits every value, so the scene tree may sit at any depth in the dump. It is a
    // std::function because the lambda has to call itself.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (state.found) return;
        if (j.is_object()) {
            if (j.contains("name") && FindCamera(j, state)) return;
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    walk(dump);
    return state;
}

// Screen pixels the colouring screen's bottom panel covers: the camera's view starts above it.
float BottomPanelPx(const std::string& path) {
    // Stays 0 when no panel is dumped, which makes the view the whole screen. Unlike ReadCamera, a
    // malformed dump throws here.
    float px = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("name", "") == "BottomPanel" && j.contains("rect")) px = j["rect"][3].get<float>();
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    walk(nlohmann::json::parse(ReadAll(path)));
    return px;
}

// Where a world point shows on the screen (top-left origin), the camera as dumped; its view is
// the screen above the bottom panel.
Engine::Vector2 ScreenOf(const CameraState& c, Engine::Vector2 world, float viewH) {
    // Size is half the view's height, so with viewH 800 and size 10 a unit is 40 pixels. From a
    // camera at the origin, world (2, 1) lands on x 270 + 80 = 350 and y 400 - 40 = 360; y is
    // subtracted because world y points up.
    const float perUnit = viewH / (2.0f * c.size);
    return {ScreenW / 2 + (world.x - c.x) * perUnit, viewH / 2 - (world.y - c.y) * perUnit};
}

// Runs the binary twice. The pinch needs a pixel position before its script can be written, so a
// probe run first dumps the camera and the panel. Each run has its own data directory, so the taps
// counted at the end come from the second run alone.
TEST(CameraRun, ScriptedPinchDragAndWheelMoveTheCameraAndTapsUnderZoomStillFill) {
    const Engine::VectorAsset asset = TestPicture();
    ASSERT_FALSE(asset.layers.empty());
    const std::vector<Region> regions = PickRegions(asset, 2);
    ASSERT_EQ(regions.size(), 2u);
    TempDir tmp;
    tmp.Write("p.txt", "settle\nframes 10\ndump p.json\nquit\n");
    RunResult probe = RunTintora(
        {"--headless", "--data-dir", tmp / "probe", "--scene", "ColoringScene", "--script", "p.txt", "--fast"},
        tmp.path());
    ASSERT_EQ(probe.status, 0) << probe.err;
    const float viewH = ScreenH - BottomPanelPx(tmp / "p.json");
    // Recomputes the expected fit from the canvas. For a 10 x 10 picture in a 540 x 720 view the
    // aspect is 0.75, so the width asks for 13.33 units of height, and the size is 13.33 * 0.49 =
    // 6.53.
    const float widest = std::max(asset.canvas.height, asset.canvas.width / (ScreenW / viewH)) * 0.49f;
    // Stands in when the probe's camera can't be read, so the script can still be built; the
    // d0.found assertion then judges the real run.
    const CameraState home{true, widest, widest / 10, widest, 0, 0};
    const CameraState d0probe = ReadCamera(tmp / "p.json");
    const Engine::Vector2 at = ScreenOf(d0probe.found ? d0probe : home, regions[0].world, viewH);

    // The first tap falls while zoomed in and the second after zooming out. Both are given in
    // world units, so they need no conversion for where the camera has moved by then.
    std::ostringstream script;
    script << "settle\nframes 10\ndump d0.json\n"
           // Spread around the first region: it stays under the fingers.
           << "pinch " << Num(at.x) << " " << Num(at.y) << " 2.5\nframes 90\ndump d1.json\nscreenshot in.png\n"
           << "tapworld " << Num(regions[0].world.x) << " " << Num(regions[0].world.y)
           << "\nwait 1.2\n"
           // The finger moves right and down: the view follows it left and up.
           << "drag 270 480 370 560 0.4\nframes 90\ndump d2.json\n"
           << "wheel 270 480 -40\nframes 90\ndump d3.json\nscreenshot out.png\n"
           << "tapworld " << Num(regions[1].world.x) << " " << Num(regions[1].world.y) << "\nwait 1.2\n"
           << "pause\nframes 2\nquit\n";
    tmp.Write("s.txt", script.str());
    RunResult run = RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt", "--fast"},
        tmp.path());
    ASSERT_EQ(run.status, 0) << run.err;

    const CameraState d0 = ReadCamera(tmp / "d0.json");
    ASSERT_TRUE(d0.found) << ReadAll(tmp / "d0.json").substr(0, 400);
    EXPECT_NEAR(d0.widest, widest, 1e-3f);
    EXPECT_NEAR(d0.closest, widest / 10, 1e-3f);
    EXPECT_NEAR(d0.size, widest, 1e-3f);

    const CameraState d1 = ReadCamera(tmp / "d1.json");
    ASSERT_TRUE(d1.found);
    // Spreading by 2.5 divides the size by 2.5, to 0.4 of the widest; anything from 0.35 to 0.45
    // of it passes.
    EXPECT_NEAR(d1.size, widest / 2.5f, 0.05f * widest);
    // The region under the fingers stayed there (within the spring-back into the bounds).
    const Engine::Vector2 again = ScreenOf(d1, regions[0].world, viewH);
    EXPECT_NEAR(again.x, at.x, 40.0f);
    EXPECT_NEAR(again.y, at.y, 40.0f);

    const CameraState d2 = ReadCamera(tmp / "d2.json");
    ASSERT_TRUE(d2.found);
    // Exact on purpose: neither the tap nor the one-finger drag between the two dumps may change
    // the zoom.
    EXPECT_EQ(d2.size, d1.size);
    EXPECT_LT(d2.x, d1.x);
    EXPECT_GT(d2.y, d1.y);
    // Inside the bounds: the centre stays within 0.55 of the picture of its middle.
    EXPECT_LE(std::fabs(d2.x), 0.55f * asset.canvas.width);
    // A loose limit, 5.5 units for a 10-unit side; the tighter bound, which also depends on the
    // zoom, is checked in the eyedropper test.
    EXPECT_LE(std::fabs(d2.y), 0.55f * asset.canvas.height);

    const CameraState d3 = ReadCamera(tmp / "d3.json");
    ASSERT_TRUE(d3.found);
    // The wheel asks for far more than undoing the pinch, so the size has to stop at the limit
    // itself.
    EXPECT_NEAR(d3.size, widest, 1e-3f);
    EXPECT_LE(std::fabs(d3.x), 0.55f * asset.canvas.width);
    EXPECT_LE(std::fabs(d3.y), 0.55f * asset.canvas.height);

    const std::string name = Tintora::Scenes::ColoringTestAssetName;
    auto state = FreeModeStateFile::Load(tmp / ("data/1/" + name + "_free.txt"));
    ASSERT_TRUE(state.has_value()) << run.err;
    // Exactly two: a pinch, drag or wheel turn mistaken for a tap would add a third. It also
    // guards the indexing below.
    ASSERT_EQ(state->taps.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(state->taps[i].layerId, regions[i].layer) << i;
        // The layer id doubles as the index into colors; a region counts as filled once its layer
        // is no longer white.
        EXPECT_NE(state->colors[static_cast<size_t>(regions[i].layer)], GradientColor::White()) << i;
    }
}

// Zooms in twice and goes back by a different button each time. The camera dumped before the first
// pinch is the reference, so the test needs no fit formula of its own.
TEST(CameraRun, ZoomOutButtonAndRefreshReturnTheCameraToItsHome) {
    TempDir tmp;
    tmp.Write("s.txt",
              "settle\nframes 10\ndump home.json\n"
              "pinch 200 300 3\nframes 60\ndump zoomed.json\n"
              // The button shows once zoomed in; its zoom-out lasts at least half a second.
              "click ZoomOutButton\nwait 1.5\ndump out.json\n"
              "pinch 350 200 2\nframes 60\ndump zoomed2.json\n"
              "click RefreshButton\nframes 5\ndump refreshed.json\nquit\n");
    RunResult run = RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt", "--fast"},
        tmp.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const CameraState home = ReadCamera(tmp / "home.json");
    ASSERT_TRUE(home.found);
    EXPECT_NEAR(home.size, home.widest, 1e-4f);
    for (const char* zoomed : {"zoomed.json", "zoomed2.json"}) {
        const CameraState z = ReadCamera(tmp / zoomed);
        ASSERT_TRUE(z.found) << zoomed;
        // The pinches of 3 and 2 should leave about 0.33 and 0.5 of the widest size. Without this
        // check, a pinch that did nothing would let the return checks pass.
        EXPECT_LT(z.size, home.widest * 0.6f) << zoomed;
    }
    for (const char* back : {"out.json", "refreshed.json"}) {
        SCOPED_TRACE(back);
        const CameraState b = ReadCamera(tmp / back);
        ASSERT_TRUE(b.found);
        EXPECT_NEAR(b.size, home.widest, 1e-4f);
        EXPECT_NEAR(b.x, home.x, 1e-4f);
        EXPECT_NEAR(b.y, home.y, 1e-4f);
    }
}

// One finger stays down from the inside dump to the edge dump, so holding still, creeping and
// stopping are all seen within a single press.
TEST(CameraRun, TheEyedroppersDragHoldsThePictureStillAndCreepsAtTheEdgeToTheBound) {
    TempDir tmp;
    tmp.Write("s.txt",
              "settle\nframes 10\nwheel 270 330 10\nframes 30\nclick PipetteButton\nframes 10\n"
              "dump armed.json\n"
              // Inside the edge lines: the loupe moves, the picture does not.
              "down 270 330\nframes 5\nmove 230 360\nframes 5\nmove 200 330\nframes 10\ndump inside.json\n"
              // Resting past the left line: the view creeps toward the finger, up to its bound.
              "move 120 330\nframes 3\nmove 20 330\nframes 8\ndump creeping.json\n"
              "frames 60\ndump edge.json\nup 20 330\nframes 30\ndump released.json\nquit\n");
    RunResult run = RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt", "--fast"},
        tmp.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const CameraState armed = ReadCamera(tmp / "armed.json");
    const CameraState inside = ReadCamera(tmp / "inside.json");
    const CameraState creeping = ReadCamera(tmp / "creeping.json");
    const CameraState edge = ReadCamera(tmp / "edge.json");
    const CameraState released = ReadCamera(tmp / "released.json");
    ASSERT_TRUE(armed.found && inside.found && creeping.found && edge.found && released.found);
    // The wheel must really have zoomed in first, as the bound checked below depends on the size.
    ASSERT_LT(armed.size, armed.widest * 0.6f);
    EXPECT_EQ(inside.x, armed.x);
    EXPECT_EQ(inside.y, armed.y);
    // 0.2 world units a frame toward the finger, about level with the camera.
    EXPECT_LT(creeping.x, armed.x - 0.2f);
    EXPECT_NEAR(creeping.y, armed.y, 0.3f);
    const Engine::VectorAsset asset = TestPicture();
    const float aspect = ScreenW / (ScreenH - BottomPanelPx(tmp / "armed.json"));
    // The left bound moves outward as the view shrinks: for a picture 10 wide, size 4 and aspect
    // 0.75 it is -5.5 + 0.75 = -4.75.
    const float bound = -0.55f * asset.canvas.width + 0.25f * edge.size * aspect;
    EXPECT_LT(edge.x, creeping.x);
    EXPECT_NEAR(edge.x, bound, 0.02f);
    // The release's own drag step may creep once more; nothing glides on.
    EXPECT_EQ(released.x, edge.x);
    EXPECT_NEAR(released.y, edge.y, 0.2f + 1e-4f);
}

TEST(CameraRun, UnderANotchTheTopButtonsKeepTheirRoomOverThePicture) {
    const Engine::VectorAsset asset = TestPicture();
    float artTop = -1e9f;  // the highest point of the picture's regions, in world units
    for (const auto& layer : asset.layers)
        for (const auto& shape : layer.shapes) artTop = std::max(artTop, shape.bounds.y + shape.bounds.height);
    // With no shapes artTop would keep its starting value and the room below would come out huge,
    // so the test stops here instead.
    ASSERT_GT(artTop, -1e8f);
    struct Case {
        const char* name;
        const char* insets;
        float top;
    };
    // The second inset is the top one; top repeats it as a number for the check against the
    // buttons.
    const Case cases[] = {{"no notch", "0,0,0,0", 0.0f}, {"notched", "0,80,0,60", 80.0f}};
    float room[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        TempDir tmp;
        tmp.Write("s.txt", "settle\nframes 30\ndump d.json\nquit\n");
        RunResult run = RunTintora({"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--safe-area",
                                    cases[i].insets, "--script", "s.txt", "--fast"},
                                   tmp.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const CameraState cam = ReadCamera(tmp / "d.json");
        ASSERT_TRUE(cam.found);
        const float viewH = ScreenH - BottomPanelPx(tmp / "d.json");
        // The buttons' lowest edge, top-down.
        float buttons = 0;
        // Takes the larger y + height of the two buttons, counting only active ones: a button at y
        // 90 and 60 high ends at 150.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object()) {
                const std::string name = j.value("name", "");
                if ((name == "BackButton" || name == "DoneButton") && j.contains("rect") && j.value("active", false))
                    buttons = std::max(buttons, j["rect"][1].get<float>() + j["rect"][3].get<float>());
                for (const auto& [k, v] : j.items()) walk(v);
            } else if (j.is_array()) {
                for (const auto& v : j) walk(v);
            }
        };
        walk(nlohmann::json::parse(ReadAll(tmp / "d.json")));
        // Also fails when neither button was found, since buttons is then 0 and not above even the
        // zero inset.
        ASSERT_GT(buttons, cases[i].top) << "the buttons are below the notch";
        // Both are pixels from the top, so positive means free space: a picture top at 170 under
        // buttons ending at 150 leaves 20.
        room[i] = ScreenOf(cam, {0.0f, artTop}, viewH).y - buttons;
        EXPECT_GT(room[i], 0.0f) << "the buttons overlap the picture";
    }
    // A gap one sees, however much the insets take.
    EXPECT_GE(room[1], 8.0f);
}

}  // namespace
