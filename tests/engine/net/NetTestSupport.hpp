/*
 * Lets a test control both ends of an HTTP exchange. NetFixture resets the engine around each test
 * and steps its frames, TestServer and RawServer answer from their own threads, and a Gate lets
 * the test decide when a handler goes on. Fetch ties this together: it starts a request with a
 * callback that records into an Outcome, then runs frames until that callback has been called.
 * Engine time is virtual, but every wait is bounded in real time, so a lost answer fails a test
 * instead of hanging it.
 */
#pragma once
// Real servers on 127.0.0.1 and a frame loop on a virtual clock, for the HTTP client tests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Http.hpp"
#include "engine/routine/MainThread.hpp"

namespace NetTest {

// Holds server handlers back until the test lets them go (or a safety bound passes).
class Gate {
public:
    // Opening is final: the flag is not reset, so a later Wait returns at once.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers an Open that came before the Wait, as well as spurious wake-ups.
        // The result is ignored, so a handler also goes on after 10 s.
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// An in-process cpp-httplib server on a free port.
class TestServer {
public:
    TestServer() = default;
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& server() { return server_; }
    // Routes should be registered before this call. The port is known before the thread starts, so
    // Url can be used as soon as Start returns.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost and the join would never return.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The gate opens first because the join also waits for running handlers, and one still blocked
    // there would hold it up. The joinable check lets Stop run on a server that was not started,
    // and lets it run twice.
    void Stop() {
        gate.Open();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    Gate gate;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A bare TCP listener that answers every connection with fixed bytes and closes it, for peers
// that misbehave below HTTP.
class RawServer {
public:
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel choose a free one; getsockname below reads back which.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the socket, the reply and the port are all set.
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting the listening socket down wakes the blocked accept4 with an error, which ends
    // Serve. The descriptor is closed after the join, so its number can't be reused while the
    // thread still works with it.
    ~RawServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    // Serves one connection at a time until accept4 fails.
    void Serve() {
        for (;;) {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) return;
            std::string request;
            char buf[4096];
            // The request is read up to its blank line before replying, because closing a socket
            // with unread input can reset the connection and lose the reply. Searching all the
            // text gathered so far finds a blank line split across two reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            // MSG_NOSIGNAL keeps a client that has already gone from killing the test process with
            // SIGPIPE.
            if (!reply_.empty()) ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A port nobody listens on: bound once to learn a free number, then closed.
inline int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The zeroed address asked for any port, so the number has to be read back while the socket is
    // still open.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-net-XXXXXX";
        // mkdtemp overwrites the X characters in place, so pattern then holds the real folder
        // name.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Joins text and creates nothing; name may contain further folders.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        // Directory order is unspecified, so sorting makes the list comparable with a fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

inline void WriteText(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed on return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that can't be opened reads as an empty string, not as an error.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a callback received; shared so that a late call could never write into a dead frame.
struct Outcome {
    std::optional<Engine::HttpResponse> response;
    int calls = 0;
    // Starts true and can only turn false, so it means something only once calls is above 0.
    bool onMainThread = true;
};

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Get().Shutdown();
        Engine::MainThread::Clear();
        clock_ = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock_);
    }
    // Requests are stopped before the queue is cleared, so that none adds an answer afterwards.
    // GoogleTest runs this before the members of a derived fixture, such as its server, are
    // destroyed.
    void TearDown() override {
        Engine::Http::Shutdown();
        Engine::MainThread::Clear();
        Engine::World::Get().Shutdown();
    }

    // Moves virtual time by 1/60 s however long the frame really takes. The clock advances before
    // BeginFrame so that the new frame sees the new time.
    void Frame() {
        clock_->Advance(1.0 / 60.0);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
    // Runs frames until `done` holds; false after `seconds` of real time.
    bool RunFramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is checked before the first frame and before the deadline, so one that
        // already holds runs no frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            // Gives the network and server threads real time to make progress.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits in real time, without frames.
    static bool WaitUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static Engine::Http::Callback Into(const std::shared_ptr<Outcome>& out) {
        return [out](Engine::HttpResponse&& r) {
            out->response = std::move(r);
            // Counted after the response is stored, so calls > 0 guarantees that response has a
            // value.
            ++out->calls;
            out->onMainThread = out->onMainThread && Engine::MainThread::IsCurrent();
        };
    }

    // Starts a request with a recording callback and runs frames until its answer arrived.
    template <class Start>
    Engine::HttpResponse Fetch(Start start) {
        auto out = std::make_shared<Outcome>();
        Engine::HttpHandle handle = start(Into(out));
        EXPECT_TRUE(RunFramesUntil([&] { return out->calls > 0; })) << "no answer in time";
        // Extra frames would expose a callback that is called a second time.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(out->calls, 1);
        EXPECT_TRUE(out->onMainThread);
        EXPECT_TRUE(handle.isDone());
        // The checks above do not stop the function, so after a time-out this returns a default
        // response instead of reading an empty optional.
        return out->response.value_or(Engine::HttpResponse{});
    }

    std::shared_ptr<Engine::VirtualClock> clock_;
};

}  // namespace NetTest
