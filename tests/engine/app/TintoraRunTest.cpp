// The real tintora program, run as a user runs it, headless.
#include <signal.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ChildProcess.hpp"
#include "TempDir.hpp"

namespace {

// Width and height from a PNG's header.
bool PngSize(const std::string& bytes, int& w, int& h) {
    // A PNG starts with 8 signature bytes, 4 bytes of chunk length and the name IHDR at 12. Width
    // follows at 16 and height at 20, so 24 bytes are the least that can be read.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t at) {
        // Each byte goes through unsigned char first, or values from 0x80 up would be
        // sign-extended and spoil the sum. A width of 320 is stored as 00 00 01 40, which gives
        // 256 + 64.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

// The file names are relative, and the test looks for the results in the folder it hands to
// RunTintora.
const char* kScript = "# smoke run\nframes 10\nscreenshot out.png\ndump out.json\nquit\n";

}  // namespace

TEST(TintoraRun, ScriptWritesScreenshotAndDumpAtTheWindowSize) {
    struct Case {
        std::vector<std::string> extra;
        int w, h;
    };
    // The first case passes no size and so pins the default of 540x960; the second checks that
    // --size reaches both the picture and the run.
    const Case cases[] = {{{}, 540, 960}, {{"--size", "320x480"}, 320, 480}};
    for (const auto& c : cases) {
        TempDir tmp;
        tmp.Write("s.txt", kScript);
        std::vector<std::string> args{"--headless", "--data-dir", tmp / "data", "--script", "s.txt", "--fast"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunResult r = RunTintora(args, tmp.path());
        // Fatal, because after a failed run there would be no files to look at, and stderr is the
        // useful message.
        ASSERT_EQ(r.status, 0) << r.err;
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(tmp.Read("out.png"), w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        auto doc = nlohmann::json::parse(tmp.Read("out.json"));
        ASSERT_EQ(doc["scenes"].size(), 2u);
        EXPECT_EQ(doc["scenes"][0]["name"], "StartScene");
        EXPECT_EQ(doc["scenes"][1]["name"], "DontDestroyOnLoad");
        EXPECT_TRUE(doc["scenes"][1]["roots"].is_array());
        // Files are written whole: nothing is left beside them.
        int entries = 0;
        // The comparison adds 1 for each name other than the data folder, so a temporary file left
        // behind would make the count 6.
        for (auto& e : std::filesystem::directory_iterator(tmp.path())) entries += e.path().filename() != "data";
        EXPECT_EQ(entries, 5);  // s.txt, out.png, out.json, stdout.txt, stderr.txt
    }
}

TEST(TintoraRun, ScriptEndingWithoutQuitEndsTheApp) {
    TempDir tmp;
    tmp.Write("s.txt", "frames 3\n");
    RunResult r = RunTintora({"--headless", "--data-dir", tmp / "data", "--script", "s.txt", "--fast"}, tmp.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Running out of script takes the normal way out, which includes the pause step; an abrupt
    // exit would lack this line.
    EXPECT_NE(r.err.find("Application paused"), std::string::npos) << r.err;
}

TEST(TintoraRun, ScriptErrorsExitWithStatusThreeAndTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nfly 3 4\nquit\n", "script: line 2: unknown command 'fly'"},
        {"frames 2\n\nscreenshot missing/out.png\nquit\n", "script: line 3: cannot write"},
        {"dump missing/out.json\n", "script: line 1: cannot write"},
        {"tap 540 10\n", "script: line 1: point 540 10 is outside the 540x960 screen"},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        tmp.Write("s.txt", c.script);
        RunResult r = RunTintora({"--headless", "--data-dir", tmp / "data", "--script", "s.txt", "--fast"}, tmp.path());
        // Status 3 keeps script errors apart from start-up problems, which end with 2.
        EXPECT_EQ(r.status, 3) << c.script << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << r.err;
        // A failed write must not create the folder it was missing.
        EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
    }
}

TEST(TintoraRun, StartUpProblemsExitWithStatusTwo) {
    TempDir tmp;
    // A regular file where a folder is wanted: nothing can be created below plain-file, whatever
    // rights the user running the test has.
    tmp.Write("plain-file", "x");
    tmp.Write("s.txt", "quit\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
        // True for mistakes in the options themselves, which print the usage text. Problems with
        // folders, scripts or scene names leave it out.
        bool usage;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus", true},
        {{"--size", "big"}, "bad value for --size: 'big'", true},
        {{"--now", "2027-13-01T00:00:00"}, "bad value for --now", true},
        {{"--fast"}, "--fast is only for --script", true},
        {{"--data-dir", tmp / "plain-file/data"}, "cannot create the data folder", false},
        {{"--data-dir", tmp / "d", "--script", tmp / "no-such-script.txt"}, "cannot read the script", false},
        {{"--data-dir", tmp / "d", "--scene", "Nowhere"},
         "unknown scene 'Nowhere' (scenes: StartScene, MenuScene, ColoringScene)",
         false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = RunTintora(args, tmp.path());
        EXPECT_EQ(r.status, 2) << c.message << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Compares presence with the flag, so usage text that appears where it should not fails as
        // well.
        EXPECT_EQ(r.err.find("usage: tintora") != std::string::npos, c.usage) << r.err;
    }
}

TEST(TintoraRun, HelpPrintsUsageAndSucceeds) {
    TempDir tmp;
    RunResult r = RunTintora({"--help"}, tmp.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: tintora"), std::string::npos);
}

TEST(TintoraRun, QuitSignalsPauseThenQuitCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        TempDir tmp;
        ChildProcess p(TINTORA_BIN, {"--headless", "--data-dir", tmp / "data"}, tmp.path());
        // Wait for a line of start-up output first. A signal that arrives before the program has
        // installed its handlers would kill it by the default action, and the test would fail at
        // random.
        ASSERT_TRUE(p.WaitForStderr(" pixels, ", 60.0)) << p.Stderr();
        p.Signal(sig);
        // Status 0 means the program left by itself and was not ended by the signal.
        EXPECT_EQ(p.Wait(), 0) << p.Stderr();
        std::string err = p.Stderr();
        size_t quitLine = err.find(sig == SIGTERM ? "Quitting on SIGTERM" : "Quitting on SIGINT");
        ASSERT_NE(quitLine, std::string::npos) << err;
        // The search starts at the quit line, so the pause has to be logged after it; an earlier
        // pause does not count.
        EXPECT_NE(err.find("Application paused", quitLine), std::string::npos) << err;
    }
}
