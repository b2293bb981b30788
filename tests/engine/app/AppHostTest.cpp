// The main loop in this process, with a real headless window and GL context.
#include "engine/app/AppHost.hpp"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "TempDir.hpp"
#include "engine/app/AppEvents.hpp"
#include "engine/app/Driver.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/render/Window.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;

namespace {

// The journal of the running test. Components are created through AddComponent without arguments,
// so Witness reaches it through this pointer. It is set only between SetUp and TearDown, and a
// world with a Witness has to be torn down before it goes back to null.
std::vector<std::string>* gJournal = nullptr;

class Witness : public Component {
    ENGINE_COMPONENT(Witness)
public:
    int quitAfterFrames = -1;
    int updates = 0;

protected:
    void Update() override {
        // updates counts from 1, so a value of 3 quits in the third update and the default -1 is
        // not met.
        if (++updates == quitAfterFrames) Application::Quit();
    }
    void OnApplicationPause(bool paused) override { gJournal->push_back(paused ? "pause" : "resume"); }
    void OnDestroy() override { gJournal->push_back("destroy"); }
};

class ClockReader : public Component {
    ENGINE_COMPONENT(ClockReader)
public:
    std::vector<std::string>* seen = nullptr;

protected:
    void Update() override { seen->push_back(WallClock::Now().ToString()); }
};

// A half-second wait in a routine and a half-second tween, each noting when it ended in real
// time, on a screen that never changes.
class TimedWaits : public Component {
    ENGINE_COMPONENT(TimedWaits)
public:
    std::chrono::steady_clock::time_point started;
    double waitEnded = -1, tweenEnded = -1;
    int updates = 0;
    float faded = 0.0f;

protected:
    void Start() override {
        started = std::chrono::steady_clock::now();
        StartCoroutine(this, Wait());
        // The tween and the routine start in the same call and are timed from the same moment. The
        // tween's lambdas hold this, so the component has to live until the tween has ended.
        Tweens::To([this] { return faded; }, [this](float v) { faded = v; }, 1.0f, 0.5f).OnComplete([this] {
            tweenEnded = SinceStart();
        });
    }
    void Update() override {
        ++updates;
        if (waitEnded >= 0 && tweenEnded >= 0) Application::Quit();
    }

private:
    double SinceStart() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    Routine Wait() {
        co_await WaitForSeconds(0.5f);
        waitEnded = SinceStart();
    }
};

// When each frame's update ran, in real time and in frame time, and how many frames were drawn
// by then; quits at the given update.
struct FrameRecord {
    int quitAt = 0;
    std::vector<double> real;
    std::vector<float> time;
    std::vector<uint64_t> drawn;
};

class FrameLog : public Component {
    ENGINE_COMPONENT(FrameLog)
public:
    FrameRecord* record = nullptr;

protected:
    void Update() override {
        FrameRecord& r = *record;
        // The steady clock's epoch is arbitrary, so only differences between entries mean
        // anything.
        r.real.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
        r.time.push_back(Time::time());
        r.drawn.push_back(Renderer::framesDrawn());
        if (static_cast<int>(r.real.size()) == r.quitAt) Application::Quit();
    }
};

class AppHostTest : public ::testing::Test {
protected:
    // This only fills in options and setup; nothing runs until a test starts a host, so a test can
    // still change them. The scene builder reads quitAfterFrames when it runs, not here.
    void SetUp() override {
        gJournal = &journal;
        quitSub = Application::quitting().Subscribe([this] { journal.push_back("quitting"); });
        setup.scenes.emplace_back("HostFirst", [this](Scene&) {
            journal.push_back("built HostFirst");
            GameObject::Create("Witness")->AddComponent<Witness>()->quitAfterFrames = quitAfterFrames;
        });
        setup.scenes.emplace_back("HostOther", [this](Scene&) { journal.push_back("built HostOther"); });
        setup.firstScene = "HostFirst";
        options.headless = true;
        options.dataDir = tmp / "data";
    }
    void TearDown() override {
        Application::quitting().Unsubscribe(quitSub);
        gJournal = nullptr;
    }
    // Runs the loop to its end; returns the exit status.
    int RunToEnd(AppHost& host, int frameLimit = 100000) {
        int code = host.Start(options, setup);
        if (code != 0) return code;
        // The limit keeps a loop that does not quit from hanging the test; Finish runs either way.
        for (int i = 0; i < frameLimit && host.RunFrame(); ++i) {}
        return host.Finish();
    }
    void UseScript(const std::string& text) {
        tmp.Write("script.txt", text);
        options.script = tmp / "script.txt";
        options.fast = true;
    }

    TempDir tmp;
    AppOptions options;
    AppSetup setup;
    std::vector<std::string> journal;
    int quitAfterFrames = -1;
    uint64_t quitSub = 0;
};

}  // namespace

TEST_F(AppHostTest, ApplicationQuitPausesThenQuitsThenTearsDown) {
    quitAfterFrames = 3;
    AppHost host;
    EXPECT_EQ(RunToEnd(host), 0);
    // One Quit gives the whole sequence: the pause before the quitting event, and the object's
    // destruction last. HostOther is registered too but not built, since nothing asks for it.
    EXPECT_EQ(journal, (std::vector<std::string>{"built HostFirst", "pause", "quitting", "destroy"}));
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FALSE(Prefs::IsOpen());
}

TEST_F(AppHostTest, TimedWaitsAndTweensKeepTheirRealLengthWhileFramesAreNotDrawn) {
    TimedWaits* waits = nullptr;
    setup.scenes.emplace_back("HostWaits",
                              [&waits](Scene&) { waits = GameObject::Create("Waits")->AddComponent<TimedWaits>(); });
    options.scene = "HostWaits";
    AppHost host;
    ASSERT_EQ(host.Start(options, setup), 0);
    for (int i = 0; i < 600 && host.RunFrame(); ++i) {}
    ASSERT_NE(waits, nullptr);
    // The component dies with the world in Finish, so its values and the frame counts are copied
    // out first.
    const double wait = waits->waitEnded, tween = waits->tweenEnded;
    const int updates = waits->updates;
    const uint64_t drawn = Renderer::framesDrawn(), kept = Renderer::framesSkipped();
    host.Finish();
    // Starting with options.scene leaves the process marked as an editor, as
    // SceneOptionStartsThatSceneAsInAnEditor checks, so the mark is taken back here; otherwise a
    // later test expecting isEditor() to be false would fail.
    Application::SetAuthoringEnvironment(false);
    // Never early; late by a few frames at most (the bound is loose for a loaded machine).
    EXPECT_GE(wait, 0.48);  // the clock is read a moment after the frame began
    EXPECT_LT(wait, 1.5);
    EXPECT_GE(tween, 0.48);
    EXPECT_LT(tween, 1.5);
    // The world stepped every frame while the unchanged frame stayed on screen.
    EXPECT_GE(updates, 10);
    EXPECT_LE(drawn, 3u);
    // Updates that were not drawn must have been kept, with one frame of slack: 33 updates and 3
    // drawn ask for at least 29 kept.
    EXPECT_GE(kept, static_cast<uint64_t>(updates) - drawn - 1);
}

TEST_F(AppHostTest, SceneOptionStartsThatSceneAsInAnEditor) {
    options.scene = "HostOther";
    UseScript("frames 2\ndump " + (tmp / "scene.json"));
    AppHost host;
    EXPECT_EQ(RunToEnd(host), 0);
    // setup.firstScene is still HostFirst, so this also shows that the option wins over it.
    EXPECT_EQ(journal.front(), "built HostOther");
    EXPECT_TRUE(Application::isEditor());
    Application::SetAuthoringEnvironment(false);
    auto doc = nlohmann::json::parse(tmp.Read("scene.json"));
    EXPECT_EQ(doc["scenes"][0]["name"], "HostOther");
}

TEST_F(AppHostTest, NowSetsTheWallClockWhichThenFollowsTheScriptClock) {
    std::vector<std::string> seen;
    setup.scenes.emplace_back(
        "HostClock", [&seen](Scene&) { GameObject::Create("Clock")->AddComponent<ClockReader>()->seen = &seen; });
    options.scene = "HostClock";
    // emplace() puts a default DateTime into the optional and returns a reference to it, which
    // Parse fills in.
    ASSERT_TRUE(DateTime::Parse("2027-01-05T09:00:00", options.now.emplace()));
    UseScript("wait 60\nquit");
    AppHost host;
    EXPECT_EQ(RunToEnd(host), 0);
    Application::SetAuthoringEnvironment(false);
    ASSERT_EQ(seen.size(), 3601u);  // the first frame and 3600 waiting; quit comes at the end of the last
    EXPECT_EQ(seen.front(), "2027-01-05T09:00:00");
    // The script clock steps 1/60 s a frame, so entry 1800 is 1800 / 60 = 30 s after the first,
    // and entry 3600 is a full minute after it.
    EXPECT_EQ(seen[1800], "2027-01-05T09:00:30");
    EXPECT_EQ(seen.back(), "2027-01-05T09:01:00");
}

TEST_F(AppHostTest, ReleaseHandsTheLoopBackToTheRealClockWhichKeepsUnchangedFrames) {
    FrameRecord log;
    log.quitAt = 40;
    setup.scenes.emplace_back("HostRelease",
                              [&log](Scene&) { GameObject::Create("Log")->AddComponent<FrameLog>()->record = &log; });
    options.scene = "HostRelease";
    // Unpaced, the script's frames take no real time; what follows release is never run.
    UseScript("frames 5\nrelease\nquit\n");
    AppHost host;
    ASSERT_EQ(host.Start(options, setup), 0);
    bool releasedSeen = false;
    // The driver is null once the script has let go. The flag stays set once that is seen, and the
    // loop goes on until FrameLog quits.
    for (int i = 0; i < 1000 && host.RunFrame(); ++i) releasedSeen = releasedSeen || host.driver() == nullptr;
    EXPECT_EQ(host.Finish(), 0);
    Application::SetAuthoringEnvironment(false);
    EXPECT_TRUE(releasedSeen);
    // Had the script's quit been carried out, there would be fewer entries. The check has to stop
    // the test, as the lines below index up to 39.
    ASSERT_EQ(log.real.size(), 40u) << "the app ran on after the script until it quit by itself";
    // Script frames: drawn every one. Released (from the 7th update): paced at 60 Hz, frame
    // time following real time, the unchanged screen kept.
    EXPECT_EQ(log.drawn[5] - log.drawn[0], 5u);
    // From update 10 to update 40 there are 30 frames, 0.5 s at 60 Hz; the factor 0.8 accepts 0.4
    // s. Starting three updates after the release leaves the change of clock out.
    const double realSpan = log.real[39] - log.real[9];
    EXPECT_GE(realSpan, 30.0 / 60.0 * 0.8);
    EXPECT_NEAR(log.time[39] - log.time[9], realSpan, 0.1);
    EXPECT_LE(log.drawn[39] - log.drawn[9], 1u);
}

TEST_F(AppHostTest, MinimiseAndRestorePauseAndResumeAndClosingQuits) {
    AppHost host;
    ASSERT_EQ(host.Start(options, setup), 0);
    ASSERT_TRUE(host.RunFrame());
    // The event only joins SDL's queue here; the next RunFrame takes it in, which is why each push
    // is followed by one.
    auto push = [&](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = host.window()->id();
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(host.RunFrame());
    EXPECT_TRUE(Application::isPaused());
    push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(host.RunFrame());
    EXPECT_FALSE(Application::isPaused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host.RunFrame());
    EXPECT_EQ(host.Finish(), 0);
    // Closing pauses too, so pause appears twice: first from minimising, then ahead of quitting.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"built HostFirst", "pause", "resume", "pause", "quitting", "destroy"}));
}

TEST_F(AppHostTest, PointerAndKeyCommandsArriveAsSdlEventsFrameByFrame) {
    struct Seen {
        Uint32 type;
        int x, y;
        int frame;
        SDL_Keycode key;
    };
    std::vector<Seen> seen;
    int backs = 0;
    // Both handlers write to locals of this test, so they are unsubscribed below before those go
    // out of scope.
    auto sdlSub = AppEvents::sdlEvent().Subscribe([&](const SDL_Event& e) {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            seen.push_back({e.type, e.button.x, e.button.y, Time::frameCount(), 0});
        else if (e.type == SDL_MOUSEMOTION)
            seen.push_back({e.type, e.motion.x, e.motion.y, Time::frameCount(), 0});
        else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
            seen.push_back({e.type, 0, 0, Time::frameCount(), e.key.keysym.sym});
    });
    auto backSub = AppEvents::backPressed().Subscribe([&] { ++backs; });
    options.width = 300;
    options.height = 400;
    // The tap gives two events, down, move and up give one each, and the key gives two: 7 in all.
    // 299 399 is the last pixel of the 300x400 screen.
    UseScript("tap 10 20\ndown 30 40\nmove 35 45\nup 299 399\nkey back\nframes 1\nquit\n");
    AppHost host;
    EXPECT_EQ(RunToEnd(host), 0);
    AppEvents::sdlEvent().Unsubscribe(sdlSub);
    AppEvents::backPressed().Unsubscribe(backSub);

    // Each event is taken in by the frame after the one that sent it, and each command ends
    // when its event was taken in: one event a frame.
    ASSERT_EQ(seen.size(), 7u);
    const int first = seen[0].frame;
    const Seen want[] = {
        {SDL_MOUSEBUTTONDOWN, 10, 20, 1, 0}, {SDL_MOUSEBUTTONUP, 10, 20, 2, 0},   {SDL_MOUSEBUTTONDOWN, 30, 40, 3, 0},
        {SDL_MOUSEMOTION, 35, 45, 4, 0},     {SDL_MOUSEBUTTONUP, 299, 399, 5, 0}, {SDL_KEYDOWN, 0, 0, 6, SDLK_ESCAPE},
        {SDL_KEYUP, 0, 0, 7, SDLK_ESCAPE},
    };
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(seen[i].type, want[i].type) << i;
        EXPECT_EQ(seen[i].x, want[i].x) << i;
        EXPECT_EQ(seen[i].y, want[i].y) << i;
        // Frames are counted from the first event, which becomes 1, so the start-up frames do not
        // matter.
        EXPECT_EQ(seen[i].frame - first + 1, want[i].frame) << i;
        EXPECT_EQ(seen[i].key, want[i].key) << i;
    }
    // Key down and key up both arrive, but together they are one back press.
    EXPECT_EQ(backs, 1);
}

// A field being edited takes the back key first, as a phone's on-screen keyboard does: the
// first press cancels the edit, the next is the app's back key.
TEST_F(AppHostTest, TheBackKeyFirstEndsAnEditThenReachesTheApp) {
    UI::InputField* field = nullptr;
    setup.scenes.emplace_back("HostField", [&field](Scene&) {
        GameObject* canvas = GameObject::CreateWith<UI::RectTransform>("Canvas");
        canvas->AddComponent<UI::Canvas>();
        GameObject* go = GameObject::CreateWith<UI::RectTransform>("Field", canvas->transform());
        go->AddComponent<UI::Image>();
        field = go->AddComponent<UI::InputField>();
    });
    // With firstScene rather than options.scene the app does not count as an editor, and nothing
    // has to be reset afterwards.
    setup.firstScene = "HostField";
    int backs = 0;
    std::vector<UI::KeyboardStatus> statuses;
    auto backSub = AppEvents::backPressed().Subscribe([&] { ++backs; });
    UseScript("frames 1\nkey back\nframes 1\nkey back\nframes 1\nquit\n");
    AppHost host;
    ASSERT_EQ(host.Start(options, setup), 0);
    bool editing = false;
    int backsWhenEnded = -1;
    for (int i = 0; i < 1000 && host.RunFrame(); ++i) {
        if (field && !editing) {
            // The user starts typing before the script's first key.
            field->ActivateInputField();
            editing = field->isFocused();
            field->onTouchScreenKeyboardStatusChanged.Subscribe([&](UI::KeyboardStatus k) { statuses.push_back(k); });
        } else if (editing && backsWhenEnded < 0 && !field->isFocused()) {
            // Taken in the first frame that finds the field unfocused, before the script's second
            // key, so a first press that leaked through to the app would show as 1.
            backsWhenEnded = backs;
        }
    }
    EXPECT_TRUE(editing);
    EXPECT_EQ(host.Finish(), 0);
    AppEvents::backPressed().Unsubscribe(backSub);
    EXPECT_EQ(backsWhenEnded, 0) << "the press that ended the edit is not the app's";
    EXPECT_EQ(statuses, std::vector<UI::KeyboardStatus>{UI::KeyboardStatus::Canceled});
    EXPECT_EQ(backs, 1);
}

TEST_F(AppHostTest, ScreenshotIsTheDrawnFrameTopRowFirst) {
    // A red block in the top-left corner and a blue one at the bottom right, through a pass.
    int pass = Renderer::AddPass([] {
        glEnable(GL_SCISSOR_TEST);
        // With 48 rows the red block starts at GL row 38 and covers image rows 0 to 9, columns 0
        // to 19; the blue one covers rows 43 to 47, columns 59 to 63.
        glScissor(0, Screen::height() - 10, 20, 10);  // GL counts rows from the bottom
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(Screen::width() - 5, 0, 5, 5);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on, the scissor would also clip whatever is drawn or cleared next.
        glDisable(GL_SCISSOR_TEST);
    });
    options.width = 64;
    options.height = 48;
    UseScript("frames 3\nscreenshot " + (tmp / "shot.png") + "\nquit");
    AppHost host;
    int code = RunToEnd(host);
    // Removed before the ASSERT, which may leave the test early and would then leave the pass in
    // place for later tests.
    Renderer::RemovePass(pass);
    ASSERT_EQ(code, 0);

    std::string png = tmp.Read("shot.png");
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w,
                                        &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // n is the channel count stored in the file, not the 3 asked for in the call, so this checks
    // that the screenshot has no alpha.
    EXPECT_EQ(n, 3);
    auto at = [&](int x, int y) {
        // Rows are tightly packed with 3 bytes a pixel: (19, 9) starts at (9 * 64 + 19) * 3 =
        // 1785.
        const stbi_uc* p = px + (y * w + x) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(19, 9), (std::vector<int>{255, 0, 0}));
    // One column to the right of the red block and one row below it are already background, which
    // pins its edges; an upside-down image would have the red at the bottom.
    EXPECT_EQ(at(20, 9), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(at(0, 10), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(at(63, 47), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(at(32, 24), (std::vector<int>{128, 128, 128}));
    stbi_image_free(px);
}

TEST_F(AppHostTest, ScriptFailureEndsTheRunCleanlyWithStatusThree) {
    UseScript("frames 2\ntap 5000 5\nframes 1000\n");
    AppHost host;
    testing::internal::CaptureStderr();
    int code = RunToEnd(host);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, AppHost::ExitScript);
    EXPECT_NE(err.find("script: line 2: point 5000 5 is outside the 540x960 screen"), std::string::npos) << err;
    // The same sequence as after Application::Quit: a failing script still pauses, announces the
    // quit and destroys the world.
    EXPECT_EQ(journal, (std::vector<std::string>{"built HostFirst", "pause", "quitting", "destroy"}));
}
