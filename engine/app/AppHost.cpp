#include "engine/app/AppHost.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/CameraCapture.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/MainThread.hpp"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/app/AppEvents.hpp"
#include "engine/core/BackKey.hpp"
#include "engine/app/Driver.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/SafeArea.hpp"

namespace Engine {
namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnQuitSignal(int sig) { gSignal = sig; }

// bench/idle.sh asks for the frame counts so far with SIGUSR1.
volatile std::sig_atomic_t gStatsAsked = 0;
extern "C" void OnStatsSignal(int) { gStatsAsked = 1; }

void PrintFrameStats() {
    std::fprintf(stderr, "tintora: frames drawn %llu, kept %llu\n",
                 static_cast<unsigned long long>(Renderer::framesDrawn()),
                 static_cast<unsigned long long>(Renderer::framesSkipped()));
    std::fprintf(stderr, "tintora: of each frame drawn, %.1f %% of the screen on average\n",
                 100.0 * Renderer::screenShareDrawn());
}

void InstallSignalHandlers(bool install) {
    struct sigaction sa {};
    sa.sa_handler = install ? OnQuitSignal : SIG_DFL;
    sigemptyset(&sa.sa_mask);
    // A second signal while shutting down ends the process the ordinary way.
    sa.sa_flags = install ? SA_RESETHAND : 0;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    if (std::getenv("TINTORA_FRAME_STATS")) {
        struct sigaction stats {};
        stats.sa_handler = install ? OnStatsSignal : SIG_DFL;
        sigemptyset(&stats.sa_mask);
        sigaction(SIGUSR1, &stats, nullptr);
    }
}

AppOptions& CurrentOptions() {
    static AppOptions o;
    return o;
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

const AppOptions& AppHost::options() { return CurrentOptions(); }

AppHost::AppHost() = default;
AppHost::~AppHost() { Finish(); }

int AppHost::Run(int argc, char** argv, const AppSetup& setup) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    AppOptions o;
    std::string error;
    if (!AppOptions::Parse(args, o, error)) {
        std::fprintf(stderr, "tintora: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return ExitUsage;
    }
    if (o.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return ExitOk;
    }
    AppHost host;
    if (int code = host.Start(o, setup); code != ExitOk) {
        host.Finish();
        return code;
    }
    while (host.RunFrame()) {}
    return host.Finish();
}

int AppHost::Start(const AppOptions& options, const AppSetup& setup) {
    CurrentOptions() = options;
    // The C library raises its threshold for mapping a block on its own to the largest block
    // freed so far; after the first multisampled target (16 MB) every large buffer came from
    // the heap and stayed there once freed. A fixed threshold gives each one back at its free.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    gSignal = 0;
    // SDL would turn the signals into SDL_QUIT events; we keep our own handler.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallSignalHandlers(true);
    // A host started again in the same process (tests) begins unpaused.
    if (Application::isPaused()) Application::RaisePause(false);

    DataFolderResult folder = DataFolder::Prepare(options.dataDir);
    if (!folder) {
        std::fprintf(stderr, "tintora: %s\n", folder.error.c_str());
        return ExitUsage;
    }
    Prefs::Open(folder.path);
    prefsOpened_ = true;

    for (auto& [name, builder] : setup.scenes) SceneManager::Register(name, builder);
    std::string first = setup.firstScene;
    Screen::SetTabletOverride(options.tablet);
    Application::SetAdsFill(options.ads.value_or(""));
    if (options.scene) {
        if (!SceneManager::IsRegistered(*options.scene)) {
            std::fprintf(stderr, "tintora: unknown scene '%s' (scenes: %s)\n", options.scene->c_str(),
                         JoinNames(SceneManager::RegisteredNames()).c_str());
            return ExitUsage;
        }
        first = *options.scene;
        Application::SetAuthoringEnvironment(true);
    }
    if (!SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "tintora: the first scene '%s' is not registered\n", first.c_str());
        return ExitFailure;
    }

    window_ = std::make_unique<Window>();
    if (options.script) {
        driver_ = std::make_unique<Driver>(window_.get());
        std::string ioError;
        if (!driver_->LoadFile(*options.script, ioError)) {
            if (!ioError.empty()) {
                std::fprintf(stderr, "tintora: %s\n", ioError.c_str());
                return ExitUsage;
            }
            std::fprintf(stderr, "%s\n", driver_->error().c_str());
            return ExitScript;
        }
        Time::SetClock(driver_->clock());
        pace_ = !options.fast;
        driver_->SetUnpaced(options.fast);
    } else {
        // The first frame's step starts now, not at the last frame of a host that ran before
        // in this process.
        Time::SetClock(std::make_shared<RealClock>());
    }
    // After the clock is chosen: the wall clock advances with it.
    if (options.now) {
        WallClock::Set(*options.now);
        wallClockSet_ = true;
    }

    WindowSettings ws;
    ws.title = Application::productName();
    ws.width = options.width;
    ws.height = options.height;
    ws.headless = options.headless;
    // Edges where two fills meet blend as the line art does.
    ws.samples = 4;
    std::string error;
    if (!window_->Open(ws, error)) {
        std::fprintf(stderr, "tintora: %s\n", error.c_str());
        return ExitFailure;
    }
    if (options.safeArea)
        UI::SafeArea::SetInsets(options.safeArea->left, options.safeArea->top, options.safeArea->right,
                                options.safeArea->bottom);
    SDL_DisableScreenSaver();
    neverSleepSub_ = Screen::neverSleepChanged().Subscribe([](bool never) {
        if (never)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    pauseLogSub_ = Application::pauseChanged().Subscribe(
        [](bool paused) { Log(paused ? "Application paused" : "Application resumed"); });

    {
        const char* video = SDL_GetCurrentVideoDriver();
        const std::string name = video ? video : "";
        waitForEvents_ = name != "offscreen" && name != "dummy";
    }
    contextSeen_ = Window::contextGeneration();
    Renderer::ResetFrameCounts();

    Log(Application::productName() + " " + Application::version() + ": window " + std::to_string(window_->width()) +
        "x" + std::to_string(window_->height()) + ", " + std::to_string(window_->drawableWidth()) + "x" +
        std::to_string(window_->drawableHeight()) + " pixels, " + window_->Describe());

    SceneManager::LoadScene(first);
    started_ = true;
    nextFrameAt_ = Seconds();
    return ExitOk;
}

bool AppHost::ShouldEnd() {
    if (gSignal != 0) {
        Log(std::string("Quitting on ") + (gSignal == SIGINT ? "SIGINT" : "SIGTERM"));
        gSignal = 0;
        closeRequested_ = true;
    }
    if (driver_ && driver_->failed() && exitCode_ != ExitScript) {
        std::fprintf(stderr, "%s\n", driver_->error().c_str());
        exitCode_ = ExitScript;
    }
    return closeRequested_ || Application::quitRequested() || (driver_ && (driver_->done() || driver_->failed()));
}

void AppHost::SetPaused(bool paused) {
    if (Application::isPaused() != paused) World::Get().SendApplicationPause(paused);
}

void AppHost::HandleEvent(const SDL_Event& e) {
    // As a phone's back key first closes its on-screen keyboard, the back key first ends an edit.
    const bool editing = UI::InputField::focused() != nullptr;
    Input::Feed(e);
    UI::EventSystem::FeedSdlEvent(e);
    AppEvents::sdlEvent().Raise(e);
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != window_->id()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) {
                        minimised_ = true;
                        SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimised_) {
                        minimised_ = false;
                        SetPaused(false);
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window_->RefreshSize();
                    mustDraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    // What the window system kept of the last frame may be gone.
                    mustDraw_ = true;
                    break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: mustDraw_ = true; break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && AppEvents::IsBackKey(e.key.keysym.sym) && !editing && !BackKey::OfferToTaker())
                AppEvents::backPressed().Raise();
            break;
        default: break;
    }
}

bool AppHost::RunFrame() {
    if (!started_ || finished_ || ShouldEnd()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (ShouldEnd()) return false;

    if (driver_) driver_->BeginFrame();
    Time::BeginFrame();
    World& world = World::Get();
    world.FrameStart();
    world.UpdatePhase();
    world.LateUpdatePhase();
    // A frame that would equal the one on screen is not drawn again. The driver draws every
    // frame, so that a screenshot always reads the frame just drawn.
    const bool force = mustDraw_ || driver_ != nullptr || contextSeen_ != Window::contextGeneration();
    mustDraw_ = false;
    contextSeen_ = Window::contextGeneration();
    const bool drawn = Renderer::RenderFrameIfChanged(window_->drawableWidth(), window_->drawableHeight(), force);
    // Between drawing and showing, so that a screenshot reads the frame just drawn.
    if (driver_) driver_->Step();
    if (drawn) window_->Present();
    if (gStatsAsked) {
        gStatsAsked = 0;
        PrintFrameStats();
    }
    if (driver_ && driver_->released()) ReleaseDriver();
    world.EndOfFrame();
    // Scene changes, decoded pictures and the GL driver's buffers leave freed memory scattered
    // over the heap, which the C library keeps unless asked: give it back now and then.
    if (++framesSinceTrim_ >= TrimEveryFrames) {
        framesSinceTrim_ = 0;
        malloc_trim(0);
    }
    Pace();
    return true;
}

void AppHost::ReleaseDriver() {
    // The loop goes on as a run without a script would: real time from here (Time keeps its
    // count going), paced, drawing only what changes.
    driver_.reset();
    Log("Script released: the app runs on by itself");
    Time::SetClock(std::make_shared<RealClock>());
    pace_ = true;
    nextFrameAt_ = Seconds();
    mustDraw_ = true;
}

void AppHost::Pace() {
    if (!pace_) return;
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    const double period = 1.0 / fps;
    nextFrameAt_ += period;
    double now = Seconds();
    if (now - nextFrameAt_ > period) {
        // Too far behind (a stall, a debugger): start counting afresh rather than racing.
        nextFrameAt_ = now;
        return;
    }
    // Sleep until the next frame is due (never longer: every frame steps the world), handling
    // what the window system sends meanwhile. The offscreen driver has no events to wait on
    // (SDL would poll for them every millisecond), so it just sleeps.
    while (nextFrameAt_ > now) {
        const int ms = static_cast<int>((nextFrameAt_ - now) * 1000.0);
        if (ms <= 0) break;
        SDL_Event e;
        if (waitForEvents_ && !driver_) {
            if (SDL_WaitEventTimeout(&e, ms)) HandleEvent(e);
        } else {
            SDL_Delay(static_cast<Uint32>(ms));
        }
        if (closeRequested_ || gSignal != 0) break;
        now = Seconds();
    }
}

int AppHost::Finish() {
    if (finished_) return exitCode_;
    finished_ = true;
    if (started_) {
        // For bench/idle.sh: how many frames were drawn and how many kept as they were.
        if (std::getenv("TINTORA_FRAME_STATS")) PrintFrameStats();
        // The app saves on pause; quitting follows, as on a phone.
        SetPaused(true);
        Application::RaiseQuitting();
        // Previews a pause handler encodes in the background must reach their files, and
        // captures still drawing band by band must reach their encoders first.
        CameraCapture::FinishAll();
        Png::WaitForEncodes();
        MainThread::RunPending();
        World::Get().Shutdown();
        // No callback may arrive into a world that is gone.
        Http::Shutdown();
    }
    if (prefsOpened_) Prefs::Close();
    if (neverSleepSub_) Screen::neverSleepChanged().Unsubscribe(neverSleepSub_);
    if (pauseLogSub_) Application::pauseChanged().Unsubscribe(pauseLogSub_);
    neverSleepSub_ = pauseLogSub_ = 0;
    if (window_) window_->Close();
    SDL_Quit();
    if (driver_) Time::SetClock(std::make_shared<RealClock>());
    if (wallClockSet_) WallClock::Unset();
    Application::ClearQuitRequest();
    InstallSignalHandlers(false);
    started_ = false;
    return exitCode_;
}

}  // namespace Engine
