// The automation driver's `click` on a real headless run of the main loop.
#include <gtest/gtest.h>

#include <string>

#include "../app/TempDir.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Counters at file scope, because BuildScene is handed over as a plain function and has no fixture
// to reach. SetUp zeroes them before each test, but not between two runs inside one test.
int gDone = 0;
int gCovered = 0;

// Anchors and pivot all sit at the bottom left, so x and y are the offset of the rect's lower left
// corner from its parent's. The static_cast relies on CreateWith having given the object a
// RectTransform as its transform.
RectTransform* Place(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

Button* MakeButton(const std::string& name, Transform* parent, float x, float y, int* counter) {
    RectTransform* rt = Place(name, parent, x, y, 200, 80);
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    // The pointer is captured by value, so the int it names must outlive the button.
    b->onClick.Subscribe([counter] { ++*counter; });
    return b;
}

// A 540x960 screen: a bottom panel with a button, a button that is hidden and one that a sheet
// lies over.
void BuildScene(Scene&) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* panel = Place("BottomPanel", canvas->transform(), 0, 0, 540, 200);
    MakeButton("DoneButton", panel, 300, 60, &gDone);
    MakeButton("HiddenButton", canvas->transform(), 20, 600, &gDone)->gameObject()->SetActive(false);
    MakeButton("CoveredButton", canvas->transform(), 20, 400, &gCovered);
    // Spans y 380..500 and is created after CoveredButton, whose centre is (120, 440), so the
    // sheet is the later sibling and lies on top there.
    Place("Sheet", canvas->transform(), 0, 380, 540, 120)->gameObject()->AddComponent<Image>();
}

class ClickCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDone = gCovered = 0;
        setup.scenes.emplace_back("ClickScene", &BuildScene);
        setup.firstScene = "ClickScene";
        options.headless = true;
        options.dataDir = tmp / "data";
    }
    int Run(const std::string& script, std::string& err) {
        tmp.Write("script.txt", script);
        options.script = tmp / "script.txt";
        options.fast = true;
        AppHost host;
        // Captured from before Start, so start-up errors land in err too. GetCapturedStderr has to
        // end the capture on both outcomes, as GoogleTest allows only one at a time.
        testing::internal::CaptureStderr();
        int code = host.Start(options, setup);
        if (code == 0) {
            // The cap of 10000 frames ends a script that never quits.
            for (int i = 0; i < 10000 && host.RunFrame(); ++i) {}
            code = host.Finish();
        }
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    TempDir tmp;
    AppOptions options;
    AppSetup setup;
};

TEST_F(ClickCommandTest, PathsWildcardsAndBareNamesTapTheButtonThroughTheEventSystem) {
    std::string err;
    EXPECT_EQ(
        Run("frames 2\nclick Canvas/BottomPanel/DoneButton\nclick */*/DoneButton\nclick DoneButton\nframes 2\nquit\n",
            err),
        AppHost::ExitOk)
        << err;
    EXPECT_EQ(gDone, 3);
}

TEST_F(ClickCommandTest, MissingInactiveOrCoveredObjectsFailWithTheLineAndReason) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"click Canvas/Nope", "script: line 2: click: no object 'Canvas/Nope'"},
        {"click Canvas/DoneButton", "script: line 2: click: no object 'Canvas/DoneButton'"},
        {"click HiddenButton", "script: line 2: click: 'HiddenButton' is inactive"},
        {"click Canvas/CoveredButton",
         "script: line 2: click: 'Canvas/CoveredButton' is covered by 'Sheet' at its centre"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Run(std::string("frames 1\n") + c.command + "\nquit\n", err), AppHost::ExitScript) << c.command;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(gCovered, 0);
    EXPECT_EQ(gDone, 0);
}

}  // namespace
