// The host check against a real content server, a closed port, an error page and a host that
// does not answer in time.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "ManagersTestSupport.hpp"
#include "app/core/Remote/HostController.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using Tintora::Remote::HostController;
using Tintora::Utils::GameSessionData;

namespace {

// tintora-server as a child process on a free port, stopped when the suite ends.
class ServerChild {
public:
    explicit ServerChild(const std::string& folder) {
        std::filesystem::create_directories(folder + "/content");
        std::vector<std::string> args = {
            TINTORA_SERVER_BIN, "--port", "0", "--content", folder + "/content", "--db", folder + "/db/community.db"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The first line is "listening on PORT".
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (pid > 0 && ::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) == 0) port = std::atoi(line.c_str() + prefix.size());
    }
    ~ServerChild() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }

    pid_t pid = -1;
    int port = 0;
};

class HostControllerTest : public ManagersTest::Fixture {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<NetTest::TempFolder>();
        server = std::make_unique<ServerChild>(*folder / "server");
    }
    static void TearDownTestSuite() {
        server.reset();
        folder.reset();
    }
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_GT(server->port, 0) << "tintora-server did not start";
        controller = Engine::GameObject::Create("HostController")->AddComponent<HostController>();
        controller->timeout = 5;
    }
    // Runs one check to its answer; nullopt when none came.
    std::optional<bool> Check() {
        std::optional<bool> answer;
        int calls = 0;
        controller->CheckAccessToHosts([&](bool ok) {
            answer = ok;
            ++calls;
        });
        EXPECT_TRUE(RunFramesUntil([&] { return calls > 0; }));
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(controller->isChecking);
        return answer;
    }
    // Probe results are errors, successes plain lines.
    static std::string ProbeLine(bool up, const std::string& host) {
        return up ? "I Access is available to server: " + host : "E No access to server: " + host;
    }
    static std::vector<std::string> Lines(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            lines.push_back((e.level == Engine::LogLevel::Error  ? "E "
                             : e.level == Engine::LogLevel::Info ? "I "
                                                                 : "W ") +
                            e.text);
        return lines;
    }
    static std::string Closed() { return "http://127.0.0.1:" + std::to_string(NetTest::RefusingPort()); }

    static inline std::unique_ptr<NetTest::TempFolder> folder;
    static inline std::unique_ptr<ServerChild> server;
    HostController* controller = nullptr;
};

}  // namespace

TEST_F(HostControllerTest, DefaultFirstThenFallbackWhichStaysTheHostOfTheRun) {
    struct Case {
        const char* name;
        bool defaultUp, fallbackUp;
        bool answer, overridden;
    };
    for (const Case& c :
         {Case{"default up", true, false, true, false}, Case{"default down, fallback up", false, true, true, true},
          Case{"both down", false, false, false, true}}) {
        SCOPED_TRACE(c.name);
        GameSessionData::Reset();
        const std::string qintaro = c.defaultUp ? server->Host() : Closed();
        const std::string zelvora = c.fallbackUp ? server->Host() : Closed();
        controller->qintaro = qintaro;
        controller->zelvora = zelvora;
        Engine::LogCapture log;
        EXPECT_EQ(Check(), c.answer);
        EXPECT_EQ(GameSessionData::needOverrideHost, c.overridden);
        EXPECT_EQ(GameSessionData::overrideHost, c.overridden ? zelvora : qintaro);

        std::vector<std::string> expected = {"I Checking access to web servers...", ProbeLine(c.defaultUp, qintaro)};
        // The fallback is probed only when the default is silent.
        if (!c.defaultUp) expected.push_back(ProbeLine(c.fallbackUp, zelvora));
        EXPECT_EQ(Lines(log), expected);
    }
}

TEST_F(HostControllerTest, ErrorStatusesAndSlowHostsCountAsNoAccess) {
    NetTest::TestServer errors;
    errors.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    errors.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        errors.gate.Wait();
        res.set_content("late", "text/plain");
    });
    errors.Start();
    controller->timeout = 1;
    for (const std::string& silent : {errors.Url(""), errors.Url("/slow")}) {
        SCOPED_TRACE(silent);
        GameSessionData::Reset();
        controller->qintaro = silent;
        controller->zelvora = server->Host();
        EXPECT_EQ(Check(), true);
        EXPECT_TRUE(GameSessionData::needOverrideHost);
        EXPECT_EQ(GameSessionData::overrideHost, server->Host());
    }
    Engine::Http::Shutdown();  // closes kept-alive connections, so the server stops at once
    errors.Stop();
}

TEST_F(HostControllerTest, ASecondCheckWhileOneRunsIsIgnored) {
    controller->qintaro = Closed();
    controller->zelvora = server->Host();
    int second = 0;
    std::optional<bool> first;
    controller->CheckAccessToHosts([&](bool ok) { first = ok; });
    controller->CheckAccessToHosts([&](bool) { ++second; });
    ASSERT_TRUE(RunFramesUntil([&] { return first.has_value(); }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, 0);
}

TEST(HostControllerUrlTest, RootOfAHostWithOrWithoutItsOwnScheme) {
    EXPECT_EQ(HostController::RootUrl("content.example"), "https://content.example");
    EXPECT_EQ(HostController::RootUrl("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
}
