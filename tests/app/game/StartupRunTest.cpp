// The real tintora binary started headless on a fresh data folder, against tintora-server and
// against a closed port.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "ChildProcess.hpp"
#include "TempDir.hpp"

namespace {

const std::string kContent = TINTORA_SOURCE_DIR "/assets/content";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A port nothing listens on: bound once, then let go.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// tintora-server on a free port, serving the shipped content.
class Server {
public:
    explicit Server(const TempDir& tmp)
        : dir_(tmp / "server"), process_((std::filesystem::create_directories(dir_), TINTORA_SERVER_BIN),
                                         {"--port", "0", "--content", kContent, "--db", dir_ + "/community.db"}, dir_) {
        const std::string prefix = "listening on ";
        for (int i = 0; i < 2000 && port_ == 0; ++i) {
            const std::string out = process_.Stdout();
            const size_t at = out.find(prefix);
            if (at != std::string::npos && out.find('\n', at) != std::string::npos)
                port_ = std::atoi(out.c_str() + at + prefix.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Server() {
        process_.Signal(SIGTERM);
        process_.Wait();
    }
    int port() const { return port_; }

private:
    std::string dir_;
    ChildProcess process_;
    int port_ = 0;
};

// Runs the app until start-up is over (`settle`: the catalogue read, the splash gone), then a
// few frames more. On a first run the consent form is answered first.
RunResult StartApp(const TempDir& tmp, const std::string& host, bool firstRun = true,
                   std::vector<std::string> extra = {}) {
    const std::string consent = firstRun ? "frames 60\nclick AcceptButton\n" : "";
    tmp.Write("s.txt", consent + "settle\nframes 10\ndump dump.json\nquit\n");
    std::vector<std::string> args = {"--headless", "--data-dir", tmp / "data", "--host",
                                     host,         "--script",   "s.txt",      "--fast"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTintora(args, tmp.path());
}

nlohmann::json Prefs(const TempDir& tmp) {
    return nlohmann::json::parse(ReadAll(tmp / "data/prefs.json"), nullptr, false);
}

// The int a preference holds, however the preferences file wraps it.
int PrefInt(const nlohmann::json& prefs, const std::string& key) {
    const nlohmann::json* v = nullptr;
    if (prefs.contains(key)) v = &prefs[key];
    if (!v) return -1;
    if (v->is_object() && v->contains("v") && (*v)["v"].is_number()) return (*v)["v"].get<int>();
    return -1;
}

void ExpectStartUpLog(const std::string& err) {
    for (const char* line : {"Checking access to web servers...", "[Content] Start updating catalog.",
                             "DeserializationTags: Categories count - ", "DeserializationData: Items count - "})
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
}

TEST(StartupRun, AgainstTheLocalServerTheCatalogueIsDownloadedAndTheRunCounted) {
    TempDir tmp;
    Server server(tmp);
    ASSERT_GT(server.port(), 0);
    const std::string host = "http://127.0.0.1:" + std::to_string(server.port());

    RunResult run = StartApp(tmp, host);
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectStartUpLog(run.err);
    EXPECT_NE(run.err.find("Access is available to server: " + host), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Load xml Tags from url - " + host + "/my_tags.xml"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Load xml Data from url - " + host + "/my_data.xml"), std::string::npos) << run.err;

    EXPECT_EQ(ReadAll(tmp / "data/my_tags.xml"), ReadAll(kContent + "/my_tags.xml"));
    EXPECT_EQ(ReadAll(tmp / "data/my_data.xml"), ReadAll(kContent + "/my_data.xml"));
    nlohmann::json prefs = Prefs(tmp);
    ASSERT_FALSE(prefs.is_discarded()) << ReadAll(tmp / "data/prefs.json");
    EXPECT_EQ(PrefInt(prefs, "PublishesCountKey"), 2) << prefs.dump();
    EXPECT_EQ(PrefInt(prefs, "SessionIdKey"), 1) << prefs.dump();
    EXPECT_EQ(PrefInt(prefs, "LastDayKey"), -1) << prefs.dump();

    // The app object and its managers live among the survivors.
    const std::string dump = ReadAll(tmp / "dump.json");
    const size_t survivors = dump.find("\"DontDestroyOnLoad\"");
    ASSERT_NE(survivors, std::string::npos) << dump;
    for (const char* name : {"\"GameManager\"", "\"XmlLoader\"", "\"HostController\"", "\"ContentCatalogManager\"",
                             "\"MusicManager\"", "\"UiManager\"", "\"ConsentManager\""})
        EXPECT_NE(dump.find(name, survivors), std::string::npos) << name;
    // The splash hid once the menu's pages were built, and the menu scene stands beside them.
    EXPECT_EQ(dump.find("\"SplashScreen\""), std::string::npos);
    EXPECT_NE(dump.find("\"MenuScene\""), std::string::npos);

    // A second start: one more run, one more publication (the day was not stored yet).
    RunResult again = StartApp(tmp, host, false);
    ASSERT_EQ(again.status, 0) << again.err;
    prefs = Prefs(tmp);
    EXPECT_EQ(PrefInt(prefs, "SessionIdKey"), 2) << prefs.dump();
    EXPECT_EQ(PrefInt(prefs, "PublishesCountKey"), 3) << prefs.dump();
    EXPECT_GE(PrefInt(prefs, "LastDayKey"), 1) << prefs.dump();
}

TEST(StartupRun, WithTheServerDownTheShippedCatalogueIsReadInTheChosenLanguage) {
    TempDir tmp;
    const std::string host = "http://127.0.0.1:" + std::to_string(ClosedPort());
    RunResult run = StartApp(tmp, host, true, {"--lang", "es"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectStartUpLog(run.err);
    EXPECT_NE(run.err.find("No access to server: " + host), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "data/my_tags.xml"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "data/my_data.xml"));
    const std::string shipped = ReadAll(kContent + "/my_data.xml");
    size_t pictures = 0;
    for (size_t at = shipped.find("<picture "); at != std::string::npos; at = shipped.find("<picture ", at + 1))
        ++pictures;
    EXPECT_NE(run.err.find("DeserializationData: Items count - " + std::to_string(pictures)), std::string::npos)
        << run.err;
    EXPECT_EQ(PrefInt(Prefs(tmp), "SessionIdKey"), 1);
    EXPECT_EQ(ReadAll(tmp / "dump.json").find("\"SplashScreen\""), std::string::npos);
    // The reminder scheduled at the pause speaks Spanish.
    EXPECT_NE(run.err.find("Title: \u00a1Hora de colorear!"), std::string::npos) << run.err;
}

// A content host that takes every connection and then either answers nothing at all or
// trickles an answer one byte each half second, until the test ends.
class HostileHost {
public:
    enum class Kind { Silent, Trickle };

    explicit HostileHost(Kind kind) : kind_(kind) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~HostileHost() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        acceptor_.join();
        std::lock_guard lock(mutex_);
        for (std::thread& t : peers_) t.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_; }

private:
    void Accept() {
        for (;;) {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) return;
            ++connections_;
            std::lock_guard lock(mutex_);
            peers_.emplace_back([this, c] { Serve(c); });
        }
    }
    void Serve(int c) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100000\r\n\r\n";
        size_t sent = 0;
        for (int tick = 0; !stop_; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (kind_ == Kind::Trickle && tick % 10 == 0) {
                const char byte = sent < head.size() ? head[sent] : '<';
                if (::send(c, &byte, 1, MSG_NOSIGNAL) != 1) break;
                ++sent;
            }
        }
        ::close(c);
    }

    Kind kind_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> peers_;
};

class HostileHostStart : public ::testing::TestWithParam<HostileHost::Kind> {};

// Seconds from launch until the gallery's pages are built, in a returning user's run paced at
// real time (so that the script's clock and the host's agree); `app` is left to finish.
double SecondsToGalleryPages(const TempDir& tmp, const std::string& host, const std::string& folder,
                             std::unique_ptr<ChildProcess>& app) {
    // Its own folder, so that an earlier run's output cannot be mistaken for this one's.
    std::filesystem::create_directories(tmp / folder);
    tmp.Write(folder + "/s.txt", "settle\ndump dump.json\nquit\n");
    const auto started = std::chrono::steady_clock::now();
    app = std::make_unique<ChildProcess>(
        TINTORA_BIN,
        std::vector<std::string>{"--headless", "--data-dir", tmp / "data", "--host", host, "--script", "s.txt"},
        tmp / folder);
    if (!app->WaitForStderr("First recycle online data was finished", 60.0)) return 1e9;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

TEST_P(HostileHostStart, TheGalleryShowsWithinFifteenSecondsFromTheShippedCatalogue) {
    TempDir tmp;
    // An earlier run answered the consent form, as a returning user has.
    const std::string refusing = "http://127.0.0.1:" + std::to_string(ClosedPort());
    ASSERT_EQ(StartApp(tmp, refusing).status, 0);

    // The same start against a host that refuses at once: what the start-up itself costs on
    // this machine now (a loaded machine stretches it, and it is not the host's doing).
    std::unique_ptr<ChildProcess> quick;
    const double baseline = SecondsToGalleryPages(tmp, refusing, "quick", quick);
    ASSERT_LT(baseline, 1e8) << quick->Stderr();
    ASSERT_EQ(quick->Wait(), 0) << quick->Stderr();

    HostileHost host(GetParam());
    std::unique_ptr<ChildProcess> app;
    const double seconds = SecondsToGalleryPages(tmp, host.Url(), "run", app);
    ASSERT_LT(seconds, 1e8) << app->Stderr();
    ASSERT_EQ(app->Wait(), 0) << app->Stderr();
    RecordProperty("seconds_to_gallery_pages", std::to_string(seconds));
    RecordProperty("seconds_to_gallery_pages_refused", std::to_string(baseline));
    // The gallery's pages are built once the host has been given up on; the splash then fades
    // on its own fixed clock (3.5 s), which leaves 11.5 s of the 15 for everything before. Of
    // those the host may take no more than its time-outs (two probes of 2 s, the catalogues'
    // 3 s each: about 7 s side by side, 10 s at the very most), whatever the start-up itself
    // costs on this machine now.
    EXPECT_LT(seconds - baseline, 11.0) << "refused at once: " << baseline << " s, this host: " << seconds << " s\n"
                                        << app->Stderr();
    const std::string err = app->Stderr();
    EXPECT_GT(host.connections(), 0);
    EXPECT_EQ(err.find("still pending"), std::string::npos) << err;
    EXPECT_NE(err.find("No access to server: " + host.Url()), std::string::npos) << err;
    EXPECT_NE(err.find("[Content] Catalog was updated."), std::string::npos) << err;
    // The gallery stands on the shipped pictures and the splash has gone.
    const std::string shipped = ReadAll(kContent + "/my_data.xml");
    size_t pictures = 0;
    for (size_t at = shipped.find("<picture "); at != std::string::npos; at = shipped.find("<picture ", at + 1))
        ++pictures;
    EXPECT_NE(err.find("DeserializationData: Items count - " + std::to_string(pictures)), std::string::npos);
    const std::string dump = ReadAll(tmp / "run/dump.json");
    EXPECT_EQ(dump.find("\"SplashScreen\""), std::string::npos);
    EXPECT_NE(dump.find("\"CategoryPage(Clone)\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tmp / "data/my_data.xml"));
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostileHostStart,
                         ::testing::Values(HostileHost::Kind::Silent, HostileHost::Kind::Trickle),
                         [](const auto& info) {
                             return std::string(info.param == HostileHost::Kind::Silent ? "Silent" : "Trickling");
                         });

// A preferences file that cannot be read (here: permissions) keeps the run count and the
// first-picture flag: the run that cannot read it writes nothing over it.
TEST(StartupRun, PreferencesThatCannotBeReadAreNotReplacedByBlankOnes) {
    const bool asRoot = ::geteuid() == 0;
    const passwd* nobody = asRoot ? ::getpwnam("nobody") : nullptr;
    if (asRoot && !nobody) GTEST_SKIP() << "running as root and there is no user 'nobody' to drop to";
    TempDir tmp;
    const std::string host = "http://127.0.0.1:" + std::to_string(ClosedPort());
    ASSERT_EQ(StartApp(tmp, host).status, 0);
    const std::string prefsPath = tmp / "data/prefs.json";
    ASSERT_EQ(PrefInt(Prefs(tmp), "SessionIdKey"), 1);
    const std::string before = ReadAll(prefsPath);

    if (asRoot) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.path()))
            ASSERT_EQ(::chown(e.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << e.path();
        ASSERT_EQ(::chown(tmp.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_EQ(::chmod(prefsPath.c_str(), 0000), 0);
    std::filesystem::create_directories(tmp / "run");
    if (asRoot) { ASSERT_EQ(::chown((tmp / "run").c_str(), nobody->pw_uid, nobody->pw_gid), 0); }
    tmp.Write("run/s.txt", "frames 60\nsettle\npause\nframes 2\nquit\n");
    const std::vector<std::string> args = {"--headless", "--data-dir", tmp / "data", "--host",
                                           host,         "--script",   "s.txt",      "--fast"};
    RunResult run =
        asRoot ? RunTintoraAs(nobody->pw_uid, nobody->pw_gid, args, tmp / "run") : RunTintora(args, tmp / "run");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("prefs.json"), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(prefsPath), before);
    EXPECT_FALSE(std::filesystem::exists(prefsPath + ".bad"));
}

}  // namespace
