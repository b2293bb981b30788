/*
 * Runs Intents against a real child process: the fixture replaces the opener program with a shell
 * script that records its pid and arguments, and the tests compare that record with what they
 * passed in. The script may still be running when a launch returns, so Record() waits for the file
 * and then deletes it; each successful open therefore needs its own Record() before the next.
 * Refusals are checked through the captured log and the absence of a record.
 */
#include "engine/services/Intents.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include "ServicesTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;
using ServicesTest::ReadText;
using ServicesTest::TempFolder;
using ServicesTest::WaitFor;
using ServicesTest::WriteText;

namespace {

struct Recorded {
    int pid = 0;
    std::vector<std::string> args;
};

// The opener is a script that writes its pid and its arguments (NUL-separated) to a file.
class IntentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string script = tmp / "opener.sh";
        // The record is written under a temporary name and then renamed, so a test that sees
        // `args` exist sees it complete.
        WriteText(script,
                  "#!/bin/sh\n"
                  "out='" +
                      (tmp / "args") +
                      "'\n"
                      "{ echo $$; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$out.tmp\"\n"
                      "mv \"$out.tmp\" \"$out\"\n");
        ::chmod(script.c_str(), 0755);
        Intents::SetOpenerProgram(script);
    }
    // The opener is static state, so later tests must not inherit this test's script.
    void TearDown() override { Intents::SetOpenerProgram("xdg-open"); }

    // The opener's record, once it has run; removed for the next call.
    Recorded Record() {
        Recorded r;
        std::string path = tmp / "args";
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(path); })) << "the opener never ran";
        std::string text = ReadText(path);
        std::filesystem::remove(path);
        // For "42\nab\0", nl is 2, the loop cuts "ab" out of positions 3 to 5, and `at` becomes 6,
        // the size, which ends it. The loop relies on the script ending each argument with a NUL.
        size_t nl = text.find('\n');
        if (nl == std::string::npos) return r;
        r.pid = std::stoi(text.substr(0, nl));
        for (size_t at = nl + 1; at < text.size();) {
            size_t end = text.find('\0', at);
            r.args.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return r;
    }
    // Gone for good: a zombie would still answer kill(pid, 0).
    static bool Reaped(int pid) {
        // Only ESRCH counts, since another error such as EPERM would mean that the pid still
        // exists.
        return WaitFor([pid] { return ::kill(pid, 0) != 0 && errno == ESRCH; });
    }

    TempFolder tmp;
};

TEST_F(IntentsTest, TheOpenerGetsTheLinkAsOneArgumentUntouchedByAnyShell) {
    // A shell that interpreted the first two links would run the touch inside them and create this
    // file.
    std::string canary = tmp / "pwned";
    // The last link also checks that an upper-case scheme is accepted and still passed on
    // unchanged.
    for (std::string url : {
             std::string("https://example.com/a b/c?q=\"x y\"&r='z';touch ") + canary,
             std::string("http://example.com/$(touch ") + canary + ")/`touch " + canary + "`|x>y<z",
             std::string("mailto:help@example.com?subject=Hello there&body=It's \"great\"; really"),
             std::string("HTTPS://Example.com/\\path*?#frag"),
         }) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(Intents::OpenUrl(url));
        Recorded r = Record();
        EXPECT_EQ(r.args, std::vector<std::string>{url});
        EXPECT_TRUE(Reaped(r.pid)) << "the finished opener must not stay a zombie";
    }
    EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST_F(IntentsTest, StorePageAndAppSettingsOpenTheirTargets) {
    ASSERT_TRUE(Intents::OpenStorePage("https://store.example.com/app?id=tintora"));
    EXPECT_EQ(Record().args, std::vector<std::string>{"https://store.example.com/app?id=tintora"});

    // The space in the folder name shows that a path, too, arrives as a single argument.
    Application::SetPersistentDataPath(tmp / "data folder");
    ASSERT_TRUE(Intents::OpenAppSettings());
    EXPECT_EQ(Record().args, std::vector<std::string>{tmp / "data folder"});
    Application::SetPersistentDataPath("");
}

TEST_F(IntentsTest, OtherSchemesAreRefusedWithAnError) {
    for (const std::string& url :
         std::vector<std::string>{"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "tintora://open",
                                  "intent://x#Intent;end", "example.com", "", ":", "-h", "https://a.com/\nb",
                                  std::string("http://a.com/\0b", 15)}) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(Intents::OpenUrl(url));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    }
    EXPECT_FALSE(std::filesystem::exists(tmp / "args"));
}

TEST_F(IntentsTest, AMissingOpenerIsAnErrorNotACrash) {
    // A failed launch must show in the return value of OpenUrl() itself, with the program named in
    // the log.
    Intents::SetOpenerProgram(tmp / "no-such-program");
    LogCapture log;
    EXPECT_FALSE(Intents::OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-program"));
}

}  // namespace
