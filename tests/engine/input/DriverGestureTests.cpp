// The automation driver's gesture commands, run by the main loop in this process with a real
// headless 300x400 window, reach a touch-input controller as the gestures they name.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/app/Driver.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

using namespace Engine;
using namespace InputTest;
using Lines = std::vector<std::string>;

namespace {

class DriverGestures : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tintora-input-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setup.scenes.emplace_back("Gestures", [this](Scene&) {
            GameObject* go = GameObject::Create("MainCamera");
            go->transform()->SetPosition({0, 0, -30});
            go->AddComponent<Camera>()->orthographicSize = 5.0f;
            journal.Listen(*go->AddComponent<TouchInputController>());
        });
        setup.firstScene = "Gestures";
        options.headless = true;
        options.width = 300;
        options.height = 400;
        options.dataDir = (dir / "data").string();
        options.fast = true;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Input::Reset();
    }
    int Run(const std::string& script) {
        { std::ofstream(dir / "script.txt") << script; }
        options.script = (dir / "script.txt").string();
        AppHost host;
        int code = host.Start(options, setup);
        if (code != 0) return code;
        for (int i = 0; i < 10000 && host.RunFrame(); ++i) {}
        if (host.driver()) error = host.driver()->error();
        return host.Finish();
    }

    std::filesystem::path dir;
    AppOptions options;
    AppSetup setup;
    Journal journal;
    std::string error;
};

}  // namespace

TEST_F(DriverGestures, EachCommandArrivesAsItsGesture) {
    ASSERT_EQ(Run("frames 2\n"
                  "longtap 100 100\nframes 2\n"
                  "drag 50 50 250 50 0.5\nframes 2\n"
                  "pinch 150 200 2\nframes 2\n"
                  "wheel 150 200 3\nframes 2\n"
                  "tapworld 1 2\nframes 2\nquit\n"),
              0)
        << error;
    // Screen points have their origin at the bottom left: y = 400 - the script's y. The main
    // camera shows 40 pixels a unit, so world (1, 2) is at (190, 280).
    const Lines want = {
        "fingerdown 100,300", "dragstart 100,300 long",
        "dragstop 100,300",   "fingerup",
        "longtapstop",        "fingerdown 50,350",
        "dragstart 50,350",   "dragstop 250,350",
        "fingerup",           "longtapstop",
        "fingerdown 120,200", "pinchstart 150,200",
        "pinchstop",          "fingerup",
        "longtapstop",        "pinchstart 150,200",
        "pinchstop",          "fingerdown 190,280",
        "click 190,280",      "fingerup",
        "longtapstop",
    };
    EXPECT_EQ(journal.lines, want);
    ASSERT_FALSE(journal.progress.empty());
    EXPECT_EQ(*std::max_element(journal.progress.begin(), journal.progress.end()), 1.0f);
    // The drag was still moving when it lifted: 200 pixels in half a second.
    EXPECT_NEAR(journal.lastMomentum.x, 400.0f, 60.0f);
    EXPECT_NEAR(journal.lastMomentum.y, 0.0f, 1e-3f);
    // The wheel came last: three steps.
    EXPECT_NEAR(journal.lastPinchDistance / journal.pinchStartDistance, 1.1f * 1.1f * 1.1f, 1e-4f);
}

TEST_F(DriverGestures, PinchSpreadsTheFingersByTheFactor) {
    float startDistance = 0.0f, lastDistance = 0.0f;
    Vector2 lastCentre;
    setup.scenes[0].second = [&](Scene&) {
        auto* c = GameObject::Create("Touch")->AddComponent<TouchInputController>();
        c->onPinchStart.Subscribe([&](Vector2, float d) { startDistance = d; });
        c->onPinchUpdate.Subscribe([&](Vector2 p, float d, float) {
            lastDistance = d;
            lastCentre = p;
        });
    };
    for (double factor : {0.5, 3.0}) {
        ASSERT_EQ(Run("pinch 100 300 " + std::to_string(factor) + "\nframes 2\nquit\n"), 0) << error;
        EXPECT_NEAR(lastDistance / startDistance, factor, 1e-3) << factor;
        EXPECT_NEAR(lastCentre.x, 100.0f, 0.01f);
        EXPECT_NEAR(lastCentre.y, 100.0f, 0.01f);
        Input::Reset();
    }
}

TEST_F(DriverGestures, BadGestureLinesAndMissingCameraAreReported) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"drag 1 2 3 4", "script: line 1: expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"drag 1 2 3 x 1", "script: line 1: bad points '1 2 3 x 1'"},
        {"drag 1 2 3 4 -1", "script: line 1: bad number of seconds '-1'"},
        {"pinch 1 2 0", "script: line 1: bad pinch factor '0'"},
        {"pinch 1 2", "script: line 1: expected 'pinch X Y FACTOR'"},
        {"wheel 1 2 up", "script: line 1: bad wheel steps 'up'"},
        {"longtap 5", "script: line 1: expected 'longtap X Y'"},
        {"tapworld a b", "script: line 1: bad point 'a b'"},
    };
    for (const auto& c : cases) {
        Driver d;
        EXPECT_FALSE(d.Load(c.script)) << c.script;
        EXPECT_EQ(d.error(), c.error) << c.script;
    }

    setup.scenes[0].second = [](Scene&) {};
    EXPECT_EQ(Run("frames 1\ntapworld 0 0\n"), AppHost::ExitScript);
    EXPECT_EQ(error, "script: line 2: no main camera to place the world point");
    EXPECT_EQ(Run("pinch 300 10 2\n"), AppHost::ExitScript);
    EXPECT_EQ(error, "script: line 1: point 300 10 is outside the 300x400 screen");
}
