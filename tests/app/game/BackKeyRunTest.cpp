// The back key (escape) in the real tintora binary: dialogs first, then the app; on the
// colouring screen it goes back to the gallery.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ChildProcess.hpp"
#include "TempDir.hpp"

namespace {

using nlohmann::json;

int UnusedPort() {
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

// Runs a script after start-up (consent answered, the gallery up) on the shipped catalogue.
RunResult RunAfterStart(const TempDir& tmp, const std::string& script) {
    tmp.Write("s.txt", "frames 60\nclick AcceptButton\nsettle\nframes 10\n" + script);
    const std::string host = "http://127.0.0.1:" + std::to_string(UnusedPort());
    return RunTintora(
        {"--headless", "--data-dir", tmp / "data", "--host", host, "--ads", "never", "--script", "s.txt", "--fast"},
        tmp.path());
}

json Dump(const TempDir& tmp, const std::string& name) {
    std::ifstream in(tmp / name);
    return json::parse(in);
}

bool HasScene(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        if (s["name"] == name && !s["roots"].empty()) return true;
    return false;
}

// Active objects carrying a component of that class.
int ActiveWith(const json& dump, const std::string& component) {
    int n = 0;
    std::function<void(const json&)> walk = [&](const json& o) {
        if (!o.value("active", false)) return;
        for (const json& c : o.value("components", json::array()))
            if (c == component) ++n;
        for (const json& child : o.value("children", json::array())) walk(child);
    };
    for (const json& s : dump["scenes"])
        for (const json& r : s["roots"]) walk(r);
    return n;
}

TEST(BackKeyRun, InTheGalleryItQuits) {
    TempDir tmp;
    RunResult r = RunAfterStart(tmp, "key back\nframes 30\ndump after.json\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "after.json")) << "the app went on after the back key";
}

TEST(BackKeyRun, AnOpenDialogClosesFirstAndOnlyTheNextPressQuits) {
    TempDir tmp;
    // The second picture (under the header and the promo card) is ad-locked; with no ads its
    // "not loaded" dialog opens.
    RunResult r = RunAfterStart(tmp,
                                "tap 394 430\nwait 2\ndump open.json\n"
                                "key back\nwait 1\ndump closed.json\n"
                                "key back\nframes 30\ndump after.json\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(tmp / "closed.json")) << r.err;
    EXPECT_EQ(ActiveWith(Dump(tmp, "open.json"), "RewardedVideoNotLoaded"), 1);
    EXPECT_EQ(ActiveWith(Dump(tmp, "closed.json"), "RewardedVideoNotLoaded"), 0);
    EXPECT_TRUE(HasScene(Dump(tmp, "closed.json"), "MenuScene"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "after.json"));
}

TEST(BackKeyRun, OnTheColouringScreenItGoesBackToTheGallery) {
    TempDir tmp;
    RunResult r = RunAfterStart(tmp,
                                "tap 145 430\nwait 3\nsettle\ndump coloring.json\n"
                                "key back\nwait 3\nsettle\ndump menu.json\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(HasScene(Dump(tmp, "coloring.json"), "ColoringScene"));
    // The opening itself is counted: the analytics event, and the first picture remembered.
    EXPECT_NE(r.err.find("Send log on pic open: butterfly_color"), std::string::npos) << r.err;
    std::ifstream prefsFile(tmp / "data/prefs.json");
    const json prefs = json::parse(prefsFile);
    EXPECT_EQ(prefs["FirstPictureOpenedKey"]["v"], 1) << prefs.dump();
    const json menu = Dump(tmp, "menu.json");
    EXPECT_TRUE(HasScene(menu, "MenuScene"));
    EXPECT_FALSE(HasScene(menu, "ColoringScene"));
}

}  // namespace
