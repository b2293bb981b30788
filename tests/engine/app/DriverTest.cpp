// The driver on its own, without a window: parsing, frame and time accounting, settle, pause.
#include "engine/app/Driver.hpp"

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/routine/MainThread.hpp"

using namespace Engine;

namespace {

// Runs frames as the main loop does until the driver is done; counts the frames after the first
// (the commands start at the end of the first frame).
int FramesUntilDone(Driver& d, int limit = 100000) {
    // This first frame is not counted, so an empty script gives 0 and "frames 10" gives 10.
    d.BeginFrame();
    Time::BeginFrame();
    World::Get().Step();
    d.Step();
    int n = 0;
    // The limit keeps a script that never finishes from hanging the test run. It must stay above
    // the longest script here, the settle timeout with 1801 frames.
    while (!d.done() && !d.failed() && n < limit) {
        d.BeginFrame();
        Time::BeginFrame();
        World::Get().Step();
        d.Step();
        ++n;
    }
    return n;
}

class PauseRecorder : public Component {
    ENGINE_COMPONENT(PauseRecorder)
public:
    // Owned by the test, and must be set before a pause is raised, since the callback dereferences
    // it unchecked.
    std::vector<bool>* heard = nullptr;

protected:
    void OnApplicationPause(bool paused) override { heard->push_back(paused); }
};

class DriverTest : public ::testing::Test {
protected:
    // A new clock for each test, so that expected times and frame counts do not depend on the
    // tests run before.
    void SetUp() override { Time::Reset(std::make_shared<VirtualClock>()); }
    void TearDown() override {
        // The world goes first: a PauseRecorder still alive when the pause is lifted would write
        // to a vector that ended with the test body. The pause state outlives a test, so it is
        // cleared for the next one.
        World::Get().Shutdown();
        if (Application::isPaused()) Application::RaisePause(false);
    }
};

}  // namespace

TEST_F(DriverTest, BadLinesAreReportedWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"fly 1 2", "script: line 1: unknown command 'fly'"},
        {"# header\n\nframes 2\nwait", "script: line 4: expected 'wait SECONDS'"},
        {"wait -1", "script: line 1: bad number of seconds '-1'"},
        {"wait soon", "script: line 1: bad number of seconds 'soon'"},
        {"frames 2.5", "script: line 1: bad frame count '2.5'"},
        {"frames 1 2", "script: line 1: expected 'frames N'"},
        {"tap 10", "script: line 1: expected 'tap X Y'"},
        {"down 10 y", "script: line 1: bad point '10 y'"},
        {"key home", "script: line 1: unknown key 'home' (known: back)"},
        {"screenshot", "script: line 1: expected 'screenshot FILE'"},
        {"frames 1\r\nquit now", "script: line 2: expected 'quit'"},
        {"TAP 1 1", "script: line 1: unknown command 'TAP'"},
        {"release now", "script: line 1: expected 'release'"},
    };
    for (const auto& c : cases) {
        Driver d;
        EXPECT_FALSE(d.Load(c.script)) << c.script;
        EXPECT_EQ(d.error(), c.error) << c.script;
        EXPECT_TRUE(d.failed());
    }
}

TEST_F(DriverTest, CommentsBlankLinesAndLineEndingsAreIgnored) {
    Driver d;
    // Only "frames 1" and "wait 0.5" are commands. Indentation, a trailing comment and a "#"
    // without a following space are all accepted.
    ASSERT_TRUE(d.Load("# a script\n\n   \t\nframes 1   # one frame\r\n  wait 0.5\n#quit\n")) << d.error();
    EXPECT_EQ(d.commandCount(), 2u);
}

TEST_F(DriverTest, FramesAndWaitsRunExactlyTheirFrames) {
    struct Case {
        const char* script;
        int frames;
    };
    // Waits run at 60 frames a second: 0.5 s is 30 frames, plus 3 makes 33. A part of a frame is
    // rounded up, so 0.01 s, or 0.6 of a frame, takes 1. Pause and resume take no frame of their
    // own.
    const Case cases[] = {
        {"frames 10", 10},
        {"frames 0", 0},
        {"wait 1", 60},
        {"wait 0.5\nframes 3", 33},
        {"wait 0", 0},
        {"wait 0.01", 1},
        {"wait 2.5", 150},
        {"pause\nresume\nframes 1", 1},
        {"", 0},
        {"quit\nframes 100", 0},
        {"frames 2\nrelease\nframes 100", 2},
    };
    for (const auto& c : cases) {
        Driver d;
        ASSERT_TRUE(d.Load(c.script)) << d.error();
        EXPECT_EQ(FramesUntilDone(d), c.frames) << c.script;
        EXPECT_TRUE(d.done()) << c.script;
        EXPECT_FALSE(d.failed()) << d.error();
    }
}

TEST_F(DriverTest, VirtualClockAdvancesOneSixtiethASecondAFrame) {
    Driver d;
    // Makes Time read the driver's clock in place of the one from SetUp, so the delta checked
    // below comes from the driver.
    Time::SetClock(d.clock());
    ASSERT_TRUE(d.Load("wait 2"));
    FramesUntilDone(d);
    // One frame before the waiting began, 120 during it.
    EXPECT_NEAR(d.clock()->Seconds(), 121.0 / 60.0, 1e-9);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 121);
}

TEST_F(DriverTest, QuitIsReportedAndLaterCommandsDoNotRun) {
    Driver d;
    EXPECT_FALSE(d.Load("frames 2\nquit\nfly"));
    EXPECT_TRUE(d.failed());  // the bad line after quit is still a bad script
    Driver e;
    ASSERT_TRUE(e.Load("frames 2\nquit\nframes 50"));
    EXPECT_EQ(FramesUntilDone(e), 2);
    // Quit and release both end a script early but set separate flags, and whichever comes first
    // keeps the other from running.
    EXPECT_TRUE(e.quitCommanded());
    EXPECT_FALSE(e.released());
    Driver r;
    ASSERT_TRUE(r.Load("frames 2\nrelease\nquit"));
    EXPECT_EQ(FramesUntilDone(r), 2);
    EXPECT_TRUE(r.released());
    EXPECT_FALSE(r.quitCommanded());
}

TEST_F(DriverTest, PauseAndResumeReachComponents) {
    std::vector<bool> heard;
    SceneManager::Register("DriverPause", [&heard](Scene&) {
        GameObject::Create("Listener")->AddComponent<PauseRecorder>()->heard = &heard;
    });
    // The load is carried out during the first frame, so the listener exists when "pause" runs at
    // the end of that frame.
    SceneManager::LoadScene("DriverPause");
    Driver d;
    ASSERT_TRUE(d.Load("pause\nframes 1\nresume"));
    FramesUntilDone(d);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(DriverTest, SettleWaitsForSceneLoadsAndProbes) {
    SceneManager::Register("DriverSettle", [](Scene&) {});
    int remaining = 7;
    // Reading this probe changes it: it returns the current count and then lowers it by one, down
    // to 0.
    int probe = Driver::AddPendingProbe([&remaining] { return remaining > 0 ? remaining-- : 0; });
    Driver d;
    ASSERT_TRUE(d.Load("settle"));
    SceneManager::LoadScene("DriverSettle");
    // One for the scene load still outstanding and 7 from the probe. This call itself uses up one
    // count, so remaining is set back to 7 below.
    EXPECT_EQ(Driver::PendingCount(), 1 + 7);
    remaining = 7;
    int frames = FramesUntilDone(d);
    // Probes are registered for all drivers, and this one refers to a local variable, so it has to
    // be removed before the test ends.
    Driver::RemovePendingProbe(probe);
    // The probe counts down once per look: 7 at the first look (end of frame 1), 0 at the eighth.
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(SceneManager::IsLoaded("DriverSettle"));
    EXPECT_EQ(Driver::PendingCount(), 0);
}

TEST_F(DriverTest, SettleWaitsForWorkPostedToTheMainThread) {
    int ran = 0;
    // Each item posts the next one, which runs a frame later.
    std::function<void()> item = [&] {
        if (++ran < 3) MainThread::Post(item);
    };
    // The first item runs in the uncounted first frame and the other two in the next two frames,
    // which gives 2 frames for 3 runs.
    MainThread::Post(item);
    Driver d;
    ASSERT_TRUE(d.Load("settle"));
    EXPECT_EQ(FramesUntilDone(d), 2);
    EXPECT_EQ(ran, 3);
}

TEST_F(DriverTest, SettleGivesUpAfterThirtySecondsWithAWarning) {
    // This probe never reaches 0, so only the time limit can end the settle.
    int probe = Driver::AddPendingProbe([] { return 1; });
    LogCapture log;
    Driver d;
    ASSERT_TRUE(d.Load("settle\nframes 1"));
    int frames = FramesUntilDone(d);
    Driver::RemovePendingProbe(probe);
    // 30 s at 60 frames a second is 1800 frames, plus one for "frames 1", which shows that the
    // script carries on after giving up.
    EXPECT_EQ(frames, 30 * 60 + 1);
    EXPECT_FALSE(d.failed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "script: line 1: settle: 1 still pending after 30 s"));
}

TEST_F(DriverTest, CommandsThatCannotBeCarriedOutFailTheScript) {
    TempDir tmp;
    struct Case {
        std::string script;
        std::string error;
    };
    // These lines are well formed, so Load accepts them and the error appears only when the
    // command runs. The dump fails because its folder does not exist.
    const Case cases[] = {
        {"frames 1\ntap 10 10", "script: line 2: no window to send the pointer to"},
        {"key back", "script: line 1: no window to send the key to"},
        {"screenshot " + (tmp / "shot.png"), "script: line 1: no window to take a screenshot of"},
        {"frames 2\ndump " + tmp.path() + "/missing/out.json", "script: line 2: cannot write"},
    };
    for (const auto& c : cases) {
        Driver d;
        // The added lines show that a failure stops the script: had it gone on, quitCommanded
        // would be true.
        ASSERT_TRUE(d.Load(c.script + "\nframes 5\nquit")) << d.error();
        FramesUntilDone(d);
        EXPECT_TRUE(d.failed()) << c.script;
        EXPECT_FALSE(d.quitCommanded()) << c.script;
        // Compares only the start of the message, since the text after "cannot write" is not fixed
        // here.
        EXPECT_EQ(d.error().rfind(c.error, 0), 0u) << c.script << " -> " << d.error();
    }
}
