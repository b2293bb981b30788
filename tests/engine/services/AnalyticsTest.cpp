/*
 * Checks that each event becomes one complete JSON line in the analytics file, that bad events
 * leave no trace, and that an uncaught exception can be recorded as a fatal event. The tests log
 * through Analytics into a temporary folder, then read the file back and parse it line by line.
 * The fixture fixes the wall clock so that the time field can be compared exactly. The fatal test
 * crashes child processes on purpose, and the parent inspects what they left on disk.
 */
#include "engine/services/Analytics.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "ServicesTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

using namespace Engine;
using nlohmann::json;
using ServicesTest::ReadText;
using ServicesTest::TempFolder;

namespace {

// Parsing runs with exceptions off, so a bad line comes back as a discarded value and fails the
// check without ending the test. It is still added, which keeps the result's size equal to the
// number of lines.
std::vector<json> ParseLines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line.substr(0, 200);
        out.push_back(std::move(j));
    }
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset(std::make_shared<VirtualClock>());
        // A quarter of a second has an exact binary form, so the time survives the trip through
        // text and compares equal.
        WallClock::SetUnixSeconds(1799312400.25);
    }
    void TearDown() override { WallClock::Unset(); }
    TempFolder tmp;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolder) {
    // Must come before the default constructor, which takes its folder from this path.
    Application::SetPersistentDataPath(tmp.str());
    Analytics analytics;
    EXPECT_EQ(analytics.path(), tmp / "analytics.jsonl");

    ASSERT_TRUE(analytics.LogEvent("pic_open", {{"pic_name", "cat"}}));
    ASSERT_TRUE(analytics.LogEvent("app_start"));
    // The line break inside the text must be written as an escape; written raw, it would bring the
    // newline count below to 4.
    ASSERT_TRUE(analytics.LogEvent("odd", {{"text", "line\nbreak \"quoted\" \\ \t"},
                                           {"count", 3},
                                           {"ratio", 0.5},
                                           {"nested", {{"ok", true}}},
                                           {"broken utf8", std::string("a\xff"
                                                                       "b")}}));
    std::string text = ReadText(analytics.path());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    std::vector<json> lines = ParseLines(text);
    ASSERT_EQ(lines.size(), 3u);

    // Objects compare by content, so the order of the keys in the file doesn't matter.
    EXPECT_EQ(lines[0], json::parse(R"({"time":1799312400.25,"name":"pic_open","params":{"pic_name":"cat"}})"));
    EXPECT_EQ(lines[1]["params"], json::object());
    EXPECT_EQ(lines[2]["params"]["text"], "line\nbreak \"quoted\" \\ \t");
    EXPECT_EQ(lines[2]["params"]["count"], 3);
    EXPECT_EQ(lines[2]["params"]["nested"]["ok"], true);
    // The byte 0xff can't occur in UTF-8, so it is replaced by U+FFFD, which is these three bytes,
    // and the rest of the string is kept. The literals are split because a following b would be
    // read as part of the hex escape.
    EXPECT_EQ(lines[2]["params"]["broken utf8"],
              "a\xef\xbf\xbd"
              "b");
    Application::SetPersistentDataPath("");
}

TEST_F(AnalyticsTest, MalformedEventsAreRefusedAndWriteNothing) {
    Analytics analytics(tmp.str());
    LogCapture log;
    EXPECT_FALSE(analytics.LogEvent("", {{"a", 1}}));
    EXPECT_FALSE(analytics.LogEvent("list", json::array({1, 2})));
    EXPECT_FALSE(analytics.LogEvent("number", 5));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The file doesn't exist at all, so neither the constructor nor a refused event creates it.
    EXPECT_FALSE(std::filesystem::exists(analytics.path()));
}

TEST_F(AnalyticsTest, UnwritableFolderFailsWithAnError) {
    // The folder is never created, and logging must not create it either: the event is lost, with
    // an error that names the file.
    Analytics analytics(tmp / "missing");
    LogCapture log;
    EXPECT_FALSE(analytics.LogEvent("pic_open", {{"pic_name", "cat"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics.jsonl"));
}

TEST_F(AnalyticsTest, InterleavedWritersNeverTearALine) {
    // Several writers on the same file, each with its own descriptor, with lines far longer
    // than a stdio buffer: any split write would show up as a broken or mixed line.
    constexpr int writers = 4, events = 250;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([w, this] {
            Analytics analytics(tmp.str());
            // Each writer has its own letter and length, from 6000 times 'a' to 9000 times 'd', so
            // a line mixed from two writers can't match.
            std::string payload(6000 + w * 1000, static_cast<char>('a' + w));
            for (int i = 0; i < events; ++i)
                analytics.LogEvent("bulk", {{"writer", w}, {"i", i}, {"payload", payload}});
        });
    }
    for (auto& t : threads) t.join();

    std::vector<json> lines = ParseLines(ReadText(tmp / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(writers * events));
    // Writers may alternate in any way, so the expected index is kept per writer: each must count
    // from 0 to 249 through the 1000 lines.
    std::vector<int> next(writers, 0);
    for (const json& j : lines) {
        int w = j["params"]["writer"];
        ASSERT_EQ(j["params"]["i"], next[w]++) << "each writer's events stay in order";
        ASSERT_EQ(j["params"]["payload"], std::string(6000 + w * 1000, static_cast<char>('a' + w)));
    }
}

}  // namespace

namespace {
// An exception escaping a thread's function is one nothing catches: it ends the process.
void ThrowUncaught(const char* what) {
    // A new thread has no caller that could catch the exception, whereas one thrown in the test
    // body would be caught by the test framework. The process ends before join returns.
    std::thread([what] { throw std::runtime_error(what); }).join();
}
}  // namespace

TEST(AnalyticsFatalTest, AnUncaughtExceptionIsReportedAsFatalOnlyOnceAsked) {
    TempFolder tmp;
    // Not asked: the process ends and nothing is written.
    EXPECT_DEATH(ThrowUncaught("unreported"), "");
    EXPECT_FALSE(std::filesystem::exists(tmp / Analytics::FileName));

    // The statement runs in a child process, so the handler it installs is gone for the parent;
    // only the file remains. The last argument is matched against the child's error output.
    EXPECT_DEATH(
        {
            Analytics::ReportUncaughtExceptionsAsFatal(tmp.str());
            ThrowUncaught("boom in a frame");
        },
        "reported as fatal: boom in a frame");
    std::vector<json> lines = ParseLines(ReadText(tmp / Analytics::FileName));
    // Exactly one line also shows that the earlier crash, without the handler, added nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "fatal_exception");
    EXPECT_EQ(lines[0]["params"], json({{"fatal", true}, {"exception", "boom in a frame"}}));
}
