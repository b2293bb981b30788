#pragma once
// The main loop: options, data folder and preferences, the window, the frame, the automation
// driver, and a clean end on window close, SIGINT, SIGTERM or Application::Quit() (the app
// hears a pause first, since it saves on pause, then quitting).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppOptions.hpp"
#include "engine/core/Scene.hpp"

namespace Engine {

class Driver;
class Window;

struct AppSetup {
    // Registered in this order.
    std::vector<std::pair<std::string, SceneBuilder>> scenes;
    // Loaded first, unless --scene names another.
    std::string firstScene;
};

class AppHost {
public:
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;  // no window or GL context
    static constexpr int ExitUsage = 2;    // bad command line, data folder or script file
    static constexpr int ExitScript = 3;   // a script command that failed

    // The whole program; returns the process exit status.
    static int Run(int argc, char** argv, const AppSetup& setup);
    // The options of the running app (defaults before Start).
    static const AppOptions& options();

    AppHost();
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Everything before the first frame. 0 when the loop may run, else the exit status (the
    // reason is printed).
    int Start(const AppOptions& options, const AppSetup& setup);
    // One frame; false once the loop should end.
    bool RunFrame();
    // Pause, quitting, teardown; returns the exit status. Safe to call more than once.
    int Finish();

    Window* window() const { return window_.get(); }
    Driver* driver() const { return driver_.get(); }

private:
    void HandleEvent(const SDL_Event& e);
    void SetPaused(bool paused);
    bool ShouldEnd();
    void Pace();
    void ReleaseDriver();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Driver> driver_;
    bool started_ = false;
    bool closeRequested_ = false;
    bool minimised_ = false;
    bool pace_ = true;
    static constexpr int TrimEveryFrames = 300;
    // Blocks from this size on are mapped on their own and unmapped when freed.
    static constexpr int LargeBlockBytes = 256 * 1024;
    int framesSinceTrim_ = 0;
    bool waitForEvents_ = false;
    bool mustDraw_ = true;
    uint64_t contextSeen_ = 0;
    double nextFrameAt_ = 0.0;
    int exitCode_ = ExitOk;
    bool finished_ = false;
    bool prefsOpened_ = false;
    bool wallClockSet_ = false;
    uint64_t neverSleepSub_ = 0;
    uint64_t pauseLogSub_ = 0;
};

}  // namespace Engine
