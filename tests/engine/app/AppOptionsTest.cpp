/*
 * Checks how an argument list, given without the program name, becomes an AppOptions object. Parse
 * fills an output object and returns true, or returns false with a reason in an error string.
 * Tests of accepted input go through one helper that reports that reason. The refusal test calls
 * Parse itself, because it also inspects the message and the output object afterwards.
 */
#include "engine/app/AppOptions.hpp"

#include <gtest/gtest.h>

using Engine::AppOptions;

namespace {
// EXPECT rather than ASSERT, since ASSERT macros only work in functions returning void. After a
// failure the caller goes on with whatever Parse left in o.
AppOptions ParseOk(const std::vector<std::string>& args) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, o, error)) << error;
    return o;
}
}  // namespace

TEST(AppOptions, DefaultsWithoutArguments) {
    AppOptions o = ParseOk({});
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.fast);
    EXPECT_FALSE(o.dataDir || o.host || o.script || o.lang || o.scene || o.now || o.safeArea);
}

TEST(AppOptions, EveryOptionIsRead) {
    // --fast is accepted here only because --script is present too; alone it is refused, as the
    // table of bad command lines shows.
    AppOptions o = ParseOk({"--data-dir", "/tmp/d", "--host", "http://127.0.0.1:8080", "--size", "300x500",
                            "--headless", "--script", "s.txt", "--fast", "--lang", "de", "--scene", "Coloring", "--now",
                            "2027-01-05T09:00:00", "--safe-area", "0,44,0,34"});
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.host, "http://127.0.0.1:8080");
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 500);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.fast);
    EXPECT_EQ(o.lang, "de");
    EXPECT_EQ(o.scene, "Coloring");
    // ASSERT ends the test here if the value is absent, before the lines below dereference it.
    ASSERT_TRUE(o.now);
    EXPECT_EQ(o.now->year, 2027);
    EXPECT_EQ(o.now->month, 1);
    EXPECT_EQ(o.now->day, 5);
    EXPECT_EQ(o.now->hour, 9);
    // The weekday is not in the argument, so it has to be derived from the date; counting from
    // Sunday as 0 gives 2.
    EXPECT_EQ(o.now->dayOfWeek, 2);  // a Tuesday
    ASSERT_TRUE(o.safeArea);
    // The four numbers are read in the order left, top, right, bottom.
    EXPECT_EQ(o.safeArea->left, 0);
    EXPECT_EQ(o.safeArea->top, 44);
    EXPECT_EQ(o.safeArea->right, 0);
    EXPECT_EQ(o.safeArea->bottom, 34);
}

TEST(AppOptions, ValueAfterEqualsSignAndLastOneWins) {
    AppOptions o = ParseOk({"--size=100x200", "--lang", "en", "--lang=fr", "--now", "2027-03-01"});
    EXPECT_EQ(o.width, 100);
    EXPECT_EQ(o.height, 200);
    EXPECT_EQ(o.lang, "fr");
    // A date without a time is accepted and means midnight.
    ASSERT_TRUE(o.now);
    EXPECT_EQ(o.now->hour, 0);
}

TEST(AppOptions, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::string inError;
    };
    // 2027 is not a leap year, so 30 February fails as a date although its format is right.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument stray"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "bad value for --data-dir"},
        {{"--size", "540"}, "bad value for --size"},
        {{"--size", "0x960"}, "bad value for --size"},
        {{"--size", "540x-1"}, "bad value for --size"},
        {{"--size", "540x960x2"}, "bad value for --size"},
        {{"--size", "99999x960"}, "bad value for --size"},
        {{"--now", "tomorrow"}, "bad value for --now"},
        {{"--now", "2027-02-30T10:00:00"}, "bad value for --now"},
        {{"--safe-area", "1,2,3"}, "bad value for --safe-area"},
        {{"--safe-area", "1,2,3,4,5"}, "bad value for --safe-area"},
        {{"--safe-area", "1,-2,3,4"}, "bad value for --safe-area"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fast"}, "--fast is only for --script"},
        {{"--script", "s.txt", "--scene"}, "--scene needs a value"},
    };
    for (const auto& c : cases) {
        AppOptions o;
        // Differs from the default of 540, so both a partial write and a reset to defaults would
        // show up below.
        o.width = 1234;
        std::string error;
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(AppOptions::Parse(c.args, o, error)) << joined;
        EXPECT_NE(error.find(c.inError), std::string::npos) << joined << "-> " << error;
        EXPECT_EQ(o.width, 1234) << "a refused command line must leave the options alone: " << joined;
    }
}

TEST(AppOptions, UsageNamesEveryOption) {
    std::string u = AppOptions::Usage();
    for (const char* opt : {"--data-dir", "--host", "--size", "--headless", "--script", "--fast", "--lang", "--scene",
                            "--now", "--safe-area"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}
