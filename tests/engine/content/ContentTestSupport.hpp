/*
 * Lets a test follow asynchronous content work from a single thread. PublishFolder writes files
 * with a matching catalogue, and ContentHost reads them from disk at each request, so publishing
 * again changes what a running host serves. The test thread runs frames through RunFramesUntil, on
 * which Await and Settle are built, until the work has ended. The engine state involved is global,
 * so ContentFixture resets it around each test; a derived fixture calls its SetUp first and its
 * TearDown last.
 */
#pragma once
// A content host on 127.0.0.1 serving a folder, fresh folders per test, and a frame loop on a
// virtual clock that runs until a task ends.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Http.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"

namespace ContentTest {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces an existing file. The temporary stream closes at the
// end of the statement, so the bytes can be read once this returns.
inline void WriteText(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that is missing or cannot be opened gives an empty string, not an error.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X characters in place,
        // which is why it gets the string's own buffer.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-content-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // With an error code the removal does not throw for a folder that cannot be deleted, which
        // matters in a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Two copies would both delete the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Serves the files below `root` (GET and HEAD); `failStatus` other than 0 answers every request
// with that status. Every requested path is recorded.
class ContentHost {
public:
    explicit ContentHost(std::string root) : root_(std::move(root)) {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Requests are handled on the server's threads while the test reads the list. The
                // path is recorded before the status is looked at, so requests that fail on
                // purpose or end in 404 count too.
                std::lock_guard lock(mutex_);
                paths_.push_back(req.path);
            }
            if (int status = failStatus.load()) {
                res.status = status;
                res.set_content("failing on purpose", "text/plain");
                return;
            }
            // The pattern captures everything after the first slash: "/3/cat.asset" becomes
            // "3/cat.asset" below the root.
            const std::string file = root_ + "/" + req.matches[1].str();
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) {
                res.status = 404;
                return;
            }
            res.set_content(ReadText(file), "application/octet-stream");
        });
        // One request a connection, so that stopping never waits out a kept-alive connection.
        server_.set_keep_alive_max_count(1);
        // Binding before the thread starts means port_ is set and host() is valid as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost and the join would never return.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentHost() {
        // Stopping makes the listening loop return, and only then can the join end. The thread
        // must be joined before the members that it uses are destroyed.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    ContentHost(const ContentHost&) = delete;
    ContentHost& operator=(const ContentHost&) = delete;

    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string CatalogUrl() const { return host() + "/" + Engine::ContentCatalog::kFileName; }
    int port() const { return port_; }
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    // Atomic because the test changes it while server threads read it.
    std::atomic<int> failStatus{0};

private:
    std::string root_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

// Writes the files into `folder` and its catalogue beside them.
inline void PublishFolder(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                          int64_t version = 1) {
    // Files from earlier calls stay in the folder. The new ones must be written before the
    // catalogue is built from the folder's contents.
    for (const auto& [name, bytes] : files) WriteText(folder + "/" + name, bytes);
    Engine::ContentCatalogResult built = Engine::ContentCatalog::BuildFromFolder(folder, version);
    ASSERT_TRUE(built.ok()) << built.error;
    ASSERT_TRUE(built.catalog.Save(folder + "/" + Engine::ContentCatalog::kFileName).ok);
}

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left before the new clock is installed.
        Engine::World::Get().Shutdown();
        Engine::MainThread::Clear();
        clock_ = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock_);
    }
    void TearDown() override {
        // HTTP is shut down first, so that no transfer is still running when the main-thread queue
        // and the world are cleared.
        Engine::Http::Shutdown();
        Engine::MainThread::Clear();
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
    }

    void Frame() {
        clock_->Advance(1.0 / 60.0);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    // The deadline is in real time because the host and the disk work in real time, while each
    // frame moves the virtual clock by 1/60 s. With a pause of 1 ms a frame, virtual time can run
    // up to about 16 times faster. A condition that already holds runs no frame.
    bool RunFramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames until the task has ended, then gives its result.
    template <class T>
    Engine::TaskResult<T> Await(const Engine::Task<T>& task) {
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A task that has
        // not ended gives a failure, so its result is never read too early.
        EXPECT_TRUE(RunFramesUntil([&] { return task.isDone(); })) << "the task did not end in time";
        if (!task.isDone()) return Engine::TaskResult<T>::Failure("timed out");
        return task.result();
    }
    // Lets background cache writes land.
    void Settle() {
        // The count is static, so this waits for the work of every service, not only the
        // fixture's.
        EXPECT_TRUE(RunFramesUntil([] { return Engine::ContentService::pendingCount() == 0; }));
    }

    std::shared_ptr<Engine::VirtualClock> clock_;
};

}  // namespace ContentTest
