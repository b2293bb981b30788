/*
 * Gives the road tests a clean engine, a controllable clock and a real local server to download
 * from. The engine's state is global, so Fixture resets it before and after each test and takes
 * back the pointers and callbacks that lead into the fixture. A test starts ServerChild, fills its
 * folder with Put, which republishes the catalogue, and hands the catalogue's Url to MakeContent.
 * Downloads then progress while the test runs frames: animation time comes from the virtual clock,
 * network waits are bounded by real time.
 */
#pragma once
// A fresh data folder, virtual clock and session per test; tintora-server as a child process
// serving a content folder the test fills; the content service of the run over it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/dialogs/DialogManager.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/net/Http.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/Intents.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/app/core/CoreTestSupport.hpp"

namespace RoadTest {

// tintora-server on a free port, serving `folder`/content.
class ServerChild {
public:
    // Returns once the port is known or the start has failed; on failure `port` stays 0.
    explicit ServerChild(const std::string& folder) : content(folder + "/content") {
        std::filesystem::create_directories(content);
        std::vector<std::string> args = {TINTORA_SERVER_BIN,         "--port", "0", "--content", content, "--db",
                                         folder + "/db/community.db"};
        // argv points into the strings of `args`, so `args` must not change or go away before the
        // spawn. The list ends with a null pointer, as exec requires.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        // Both pipe ends close on exec in the child, while the copy that adddup2 puts on
        // descriptor 1 stays open as its stdout.
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        // The parent's write end is closed next; while it is open, a child that died early would
        // not show up as end of file on the pipe.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Reads byte by byte up to the newline. Each poll waits at most 20 s; a timeout, end of
        // file or failed spawn ends the loop with whatever has arrived.
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (pid > 0 && ::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        const std::string prefix = "listening on ";
        // The line has to begin with the prefix: "listening on 40123" gives 40123, anything else
        // leaves 0.
        if (line.rfind(prefix, 0) == 0) port = std::atoi(line.c_str() + prefix.size());
    }
    ~ServerChild() {
        // The check matters because kill with pid -1 would signal every process this user may
        // signal. waitpid then reaps the child.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // `path` has to bring its own leading slash.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Writes a file under the content folder and lists every file there in the catalogue.
    void Put(const std::string& key, const std::string& bytes) const {
        std::filesystem::path path = std::filesystem::path(content) / key;
        std::filesystem::create_directories(path.parent_path());
        CoreTest::Write(path.string(), bytes);
        Publish();
    }
    // The catalogue of what the folder holds now.
    void Publish() const {
        const std::string file = content + "/" + Engine::ContentCatalog::kFileName;
        // The old catalogue is removed before the scan, so the folder holds just the content when
        // it is listed.
        std::filesystem::remove(file);
        // Counts up on every build: the first catalogue has version 1, the next 2.
        auto built = Engine::ContentCatalog::BuildFromFolder(content, ++version);
        ASSERT_TRUE(built.ok()) << built.error;
        ASSERT_TRUE(built.catalog.Save(file).ok);
    }

    pid_t pid = -1;
    int port = 0;
    std::string content;
    // Mutable because Put and Publish are const but still have to raise it.
    mutable int64_t version = 0;
};

class Fixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The world goes down first, so anything its teardown leaves among routines, queued calls
        // or tweens is dropped by the resets after it.
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        clock = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock);
        Engine::Time::BeginFrame();
        dir = std::make_unique<CoreTest::DataFolder>();
        Engine::Localization::SetFolder(std::string(TINTORA_SOURCE_DIR) + "/assets/l10n");
        Engine::Localization::SetLanguage("English");
        // A program that does nothing takes the place of the desktop's opener, so no browser
        // starts during tests. TearDown puts xdg-open back.
        Engine::Intents::SetOpenerProgram("/bin/true");
        Tintora::Dialogs::DialogManager::SetClickSound([this] { ++clicks; });
    }
    void TearDown() override {
        // The global hooks are cleared before what they point to is destroyed; the click sound,
        // for one, captures `this`.
        Tintora::Utils::ContentUtils::SetContentService(nullptr);
        Tintora::Utils::ContentUtils::SetUiManager(nullptr);
        Tintora::Utils::CommonUtils::SetCatalogueSource(nullptr);
        Tintora::Utils::CommonUtils::SetConfig(nullptr);
        Tintora::Dialogs::DialogManager::SetClickSound(nullptr);
        Engine::Http::Shutdown();
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::MainThread::Clear();
        Engine::Tweens::Reset();
        // Released after HTTP, routines and the main-thread queue have been shut down or cleared,
        // so no work pending there outlives the service it may refer to.
        content.reset();
        Engine::Localization::Reset();
        Engine::Intents::SetOpenerProgram("xdg-open");
        dir.reset();
    }

    void Frame(double seconds = kFrame) {
        // The clock moves before BeginFrame, so the step that follows sees the new time.
        clock->Advance(seconds);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    void RunFor(double seconds) {
        // The 1e-9 absorbs rounding in the sum: 0.1 s is 6 frames, not 7 when the sixth addition
        // ends just below 0.1. Other spans round up to a whole frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }
    // Frames until `done` holds; false after `seconds` of real time.
    bool RunFramesUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Checked before the first frame, so a condition that already holds costs none. The 1 ms
        // sleep gives the server and network threads real time.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The run's content service over `catalogUrl`, its catalogue fetched (when it can be).
    Engine::ContentService* MakeContent(const std::string& catalogUrl) {
        // The fixture owns the service; the returned pointer is good until TearDown or the next
        // MakeContent.
        content = std::make_unique<Engine::ContentService>(*dir / "cache");
        EXPECT_EQ(content->AddRemoteCatalog("main", catalogUrl), "");
        // The result is ignored on purpose of the contract: an unreachable server still yields a
        // service, just without a fetched catalogue.
        UpdateCatalogs();
        Tintora::Utils::ContentUtils::SetContentService(content.get());
        return content.get();
    }
    bool UpdateCatalogs() {
        bool done = false, ok = false;
        // The callback writes to locals by reference, so frames are run right here until it has
        // been called.
        content->UpdateCatalogs({"main"}).Then([&](const Engine::TaskResult<void>& r) {
            done = true;
            ok = r.ok();
        });
        EXPECT_TRUE(RunFramesUntil([&] { return done; }));
        return ok;
    }
    std::string CachedPath(const std::string& key) const { return *dir / ("cache/files/" + key); }
    // Every regular file below the cache's downloads.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> files;
        std::error_code ec;
        const std::string root = *dir / "cache/files";
        // No downloads yet means an empty list, not an error.
        if (!std::filesystem::exists(root, ec)) return files;
        // Iteration order is unspecified; sort before comparing with a list of several files.
        for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
            if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), root).string());
        return files;
    }

    std::shared_ptr<Engine::VirtualClock> clock;
    std::unique_ptr<CoreTest::DataFolder> dir;
    std::unique_ptr<Engine::ContentService> content;
    int clicks = 0;
};

}  // namespace RoadTest
