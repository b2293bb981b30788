// Start-up from building the first scene to the moment the picture catalogue has been read,
// against the local content server. The start routine's own waits (the pause before consent,
// the catalogue refresh's delay) pass on a virtual clock, so only the work is measured: config
// reads, building the app object, the consent step of a returning user, the host check, both
// catalogue downloads, the parse and the saved progress.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/scenes/StartScene.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Http.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/ConsentService.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"

using Tintora::Utils::GameSessionData;

namespace {

// tintora-server on a free port, serving the shipped content, for the whole program.
class Server {
public:
    Server() {
        char pattern[] = "/tmp/tintora-bench-startup-XXXXXX";
        if (::mkdtemp(pattern)) dir_ = pattern;
        const std::string out = dir_ + "/out.txt";
        const std::string log = dir_ + "/server.log";
        std::vector<std::string> args = {
            TINTORA_SERVER_BIN,    "--port", "0", "--content", TINTORA_SOURCE_DIR "/assets/content", "--db",
            dir_ + "/community.db"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        const std::string prefix = "listening on ";
        for (int i = 0; i < 2000 && pid_ > 0 && port_ == 0; ++i) {
            std::ifstream in(out);
            std::stringstream s;
            s << in.rdbuf();
            const std::string text = s.str();
            if (text.rfind(prefix, 0) == 0 && text.find('\n') != std::string::npos)
                port_ = std::atoi(text.c_str() + prefix.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Server() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int port() const { return port_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

void BM_StartupToCatalogueRead(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Server server;
    if (server.port() == 0) {
        state.SkipWithError("tintora-server did not start");
        return;
    }
    const std::string host = "http://127.0.0.1:" + std::to_string(server.port());
    Engine::Logging::SetStderrEnabled(false);
    int run = 0;
    double buildSeconds = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = server.dir() + "/data" + std::to_string(run++);
        std::filesystem::create_directories(data);
        Engine::Application::SetPersistentDataPath(data);
        Engine::Prefs::Open(data);
        // A returning user: consent was given in an earlier run, so no form waits for a tap.
        Engine::Prefs::SetInt(Engine::ConsentService::kAnswerKey,
                              static_cast<int>(Engine::ConsentService::Answer::Accepted));
        GameSessionData::Reset();
        auto clock = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock);
        Engine::Time::BeginFrame();
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        Engine::World::Get().BeginAwakeBatch();
        Tintora::Scenes::BuildAppObject(true, host);
        Engine::World::Get().EndAwakeBatch();
        buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // A guard against a hang, not a timing.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool read = false;
        while (!read && std::chrono::steady_clock::now() < giveUp) {
            clock->Advance(0.25);  // the routine's waits cost no real time
            Engine::Time::BeginFrame();
            Engine::World::Get().Step();
            read = GameSessionData::wasDataDeserialised;
            ++frames;
            if (!read) std::this_thread::yield();
        }
        if (!read) {
            state.SkipWithError("the catalogue was never read");
            break;
        }

        state.PauseTiming();
        Engine::Http::Shutdown();
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        Engine::Prefs::Close();
        state.ResumeTiming();
    }
    Engine::AudioSystem::Shutdown();
    Engine::Logging::SetStderrEnabled(true);
    // How much of it is building the first scene, and how many frames the rest took.
    state.counters["build_ms"] = benchmark::Counter(buildSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToCatalogueRead)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
