// The real app, headless: the settings panel's switches are stored and shown again after a
// restart, the reminder goes away with its switch, and the back key steps out of the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "../../engine/app/ChildProcess.hpp"
#include "../../engine/app/TempDir.hpp"

using nlohmann::json;

namespace {

// Runs the real app as a child process on a written script, then checks what it left behind: JSON
// dumps of its scenes, the stored preferences and notifications, and its printed output. A test
// has its own temporary folder, and two runs on the same data folder stand for a restart. The
// dumps are searched by object name, depth first, and the helpers differ in whether they accept
// inactive objects or ask for a text field. The pointers they return lead into the parsed dump, so
// that dump must outlive them.
const json* FindIn(const json& o, const std::string& name) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (const json* f = FindIn(c, name)) return f;
    return nullptr;
}

// Gives the first match in scene and root order, inactive objects included, or null. A caller that
// cares whether the object is showing must read its "active" field.
const json* Find(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        for (const json& r : s["roots"])
            if (const json* f = FindIn(r, name)) return f;
    return nullptr;
}

// The knob's x on the screen, which tells a switch's state: right of the track's middle is on.
bool SwitchOn(const json& dump, const std::string& row) {
    // A row, track or knob that isn't in the dump also gives false, so off and absent look the
    // same to the caller.
    const json* r = Find(dump, row);
    if (!r) return false;
    const json* track = FindIn(*r, "Switch");
    const json* knob = track ? FindIn(*track, "Circle") : nullptr;
    if (!knob) return false;
    // In "rect", entry 0 is the left edge and entry 2 the width. A track at 100 with width 60 has
    // its middle at 130; a knob at 132 with width 24 has its own at 144, so the switch is on.
    const double trackMid = (*track)["rect"][0].get<double>() + (*track)["rect"][2].get<double>() / 2;
    const double knobMid = (*knob)["rect"][0].get<double>() + (*knob)["rect"][2].get<double>() / 2;
    return knobMid > trackMid;
}

// Preferences are stored as an object per key with the value under "v". The fallback of -1 is
// neither 0 nor 1, so a key that was never written fails a check for either state.
int PrefInt(const json& prefs, const char* key, int fallback = -1) {
    if (!prefs.contains(key)) return fallback;
    return prefs[key]["v"].get<int>();
}

// The full path down to the panel makes a click name one certain row, as the rows share child
// names such as "Hit".
const std::string kRows = "Menu/MenuCanvas/SettingsPanel/MainPanel/";

TEST(MenuSettingsRun, SwitchesAreStoredAndShownAgainAfterARestart) {
    TempDir dir;
    const std::string data = dir / "data";
    dir.Write("first.txt",
              "settle\nclick AcceptButton\nsettle\nwait 1\n"
              "click SettingsButton\nwait 0.5\n"
              "dump " +
                  dir / "before.json" +
                  "\n"
                  "click " +
                  kRows +
                  "MusicRow/Hit\nwait 0.4\n"
                  "click " +
                  kRows +
                  "SoundRow/Hit\nwait 0.4\n"
                  "click " +
                  kRows +
                  "VibroRow/Hit\nwait 0.4\n"
                  "dump " +
                  dir / "after.json" +
                  "\n"
                  "quit\n");
    RunResult first =
        RunTintora({"--headless", "--data-dir", data, "--script", dir / "first.txt", "--fast"}, dir.path());
    ASSERT_EQ(first.status, 0) << first.err;
    const json before = json::parse(dir.Read("before.json"));
    const json after = json::parse(dir.Read("after.json"));
    EXPECT_TRUE(SwitchOn(before, "MusicRow"));
    EXPECT_TRUE(SwitchOn(before, "SoundRow"));
    EXPECT_FALSE(SwitchOn(after, "MusicRow"));
    EXPECT_FALSE(SwitchOn(after, "SoundRow"));
    EXPECT_FALSE(SwitchOn(after, "VibroRow"));
    // Either stream will do, so both are joined before the search. The message has to come from
    // this first run, in which the vibration row is clicked.
    EXPECT_NE((first.out + first.err).find("Handheld: vibrate"), std::string::npos);
    const json prefs = json::parse(dir.Read("data/prefs.json"));
    EXPECT_EQ(PrefInt(prefs, "MusicKey"), 0);
    EXPECT_EQ(PrefInt(prefs, "SoundKey"), 0);
    EXPECT_EQ(PrefInt(prefs, "VibroKey"), 0);

    // The script doesn't click AcceptButton, because the first run has already done so in the same
    // data folder. The dump comes before the click on SoundRow, so it shows what was loaded and
    // not what this run changes.
    dir.Write("second.txt",
              "settle\nwait 1\n"
              "click SettingsButton\nwait 0.5\n"
              "dump " +
                  dir / "restarted.json" +
                  "\n"
                  "click " +
                  kRows +
                  "SoundRow/Hit\nwait 0.4\n"
                  "quit\n");
    RunResult second =
        RunTintora({"--headless", "--data-dir", data, "--script", dir / "second.txt", "--fast"}, dir.path());
    ASSERT_EQ(second.status, 0) << second.err;
    const json restarted = json::parse(dir.Read("restarted.json"));
    EXPECT_FALSE(SwitchOn(restarted, "MusicRow"));
    EXPECT_FALSE(SwitchOn(restarted, "SoundRow"));
    EXPECT_FALSE(SwitchOn(restarted, "VibroRow"));
    // This row was never clicked, so it must look as it did at the very start, whichever state
    // that was.
    EXPECT_EQ(SwitchOn(restarted, "NotificationsRow"), SwitchOn(before, "NotificationsRow"));
    // The click after the dump turned sound on again. The stored value going from 0 to 1 shows
    // that a switch restored as off still works both ways.
    EXPECT_EQ(PrefInt(json::parse(dir.Read("data/prefs.json")), "SoundKey"), 1);
}

TEST(MenuSettingsRun, TheReminderSwitchOffCancelsTheScheduledReminder) {
    TempDir dir;
    const std::string data = dir / "data";
    // The reminder has to be scheduled before the switch is clicked, or there would be nothing to
    // cancel and the checks below would pass without testing it.
    dir.Write("s.txt",
              "settle\nclick AcceptButton\nsettle\nwait 1\n"
              // Going to the background schedules the reminder.
              "pause\nresume\nwait 0.5\n"
              "click SettingsButton\nwait 0.5\n"
              "click " +
                  kRows +
                  "NotificationsRow/Hit\nwait 0.5\n"
                  "dump " +
                  dir / "off.json" +
                  "\n"
                  "quit\n");
    RunResult r = RunTintora({"--headless", "--data-dir", data, "--script", dir / "s.txt", "--fast"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // Shows that a reminder really was sent off for scheduling, which gives the missing identifier
    // further down its meaning.
    EXPECT_NE(r.err.find("Send notif"), std::string::npos) << r.err;
    const json prefs = json::parse(dir.Read("data/prefs.json"));
    EXPECT_EQ(PrefInt(prefs, "NotificationsKey"), 0);
    EXPECT_FALSE(prefs.contains("NOTIF_IDENTIFIER"));
    EXPECT_FALSE(SwitchOn(json::parse(dir.Read("off.json")), "NotificationsRow"));
    const json notifications = json::parse(dir.Read("data/notifications.json"));
    // Entries may stay in the file with another status, and an empty list passes too. What must
    // not be left is one that is still scheduled.
    for (const json& n : notifications["notifications"]) EXPECT_NE(n.value("status", ""), "scheduled") << n.dump();
}

TEST(MenuSettingsRun, BackClosesTheSettingsThenQuitsFromTheGallery) {
    TempDir dir;
    // There is no quit line: the second back press has to end the app, and the exit status must
    // still be 0.
    dir.Write("s.txt",
              "settle\nclick AcceptButton\nsettle\nwait 1\n"
              "click SettingsButton\nwait 0.5\n"
              "key back\nwait 0.3\n"
              "dump " +
                  dir / "closed.json" +
                  "\n"
                  "key back\nwait 1\n"
                  "dump " +
                  dir / "never.json" + "\n");
    RunResult r =
        RunTintora({"--headless", "--data-dir", dir / "data", "--script", dir / "s.txt", "--fast"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const json closed = json::parse(dir.Read("closed.json"));
    const json* panel = Find(closed, "SettingsPanel");
    ASSERT_TRUE(panel);
    // The default is the answer that fails, here and in the next check, so a dump without the
    // "active" field cannot pass by accident.
    EXPECT_FALSE(panel->value("active", true));
    EXPECT_TRUE(Find(closed, "SettingsButton")->value("active", false));
    // The second press quit the app before the script's last line.
    EXPECT_FALSE(std::filesystem::exists(dir / "never.json"));
}

}  // namespace

namespace {

// Stops at an inactive parent, so a child that is marked active below it doesn't count. That is
// the difference from FindIn, which looks through inactive branches as well.
bool ActiveNamed(const json& o, const std::string& name) {
    if (!o.value("active", false)) return false;
    if (o.value("name", "") == name) return true;
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (ActiveNamed(c, name)) return true;
    return false;
}

bool AnyActive(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        for (const json& r : s["roots"])
            if (ActiveNamed(r, name)) return true;
    return false;
}

bool SceneLoaded(const json& dump, const std::string& name) {
    for (const json& s : dump["scenes"])
        if (s["name"] == name) return true;
    return false;
}

TEST(MenuBackRun, BackUnderTheCoverDoesNothingAndOnTheAdClosesIt) {
    TempDir dir;
    // A user who has opened a picture before: the next one comes after an interstitial.
    std::filesystem::create_directories(dir / "data");
    // Written before the start, so the app reads it as its own stored preferences. It has the same
    // form that PrefInt reads.
    dir.Write("data/prefs.json", R"({"FirstPictureOpenedKey":{"t":"i","v":1}})");
    const std::string cell =
        "click Menu/MenuCanvas/GalleryPanel/CategoriesManager/Content/*/CategoryGrid/Viewport/Content/CellGroup/"
        "*/Mask/Preview\n";
    // The first back press comes half a second after the tap, while the cover is up. In the
    // gallery that key quits the app, so a press that got through would end the run and leave the
    // later dumps unwritten. The second press comes with the ad on screen and has to close it.
    dir.Write("s.txt", "settle\nclick AcceptButton\nsettle\nwait 1\n" + cell + "wait 0.5\nkey back\nwait 0.1\ndump " +
                           dir / "cover.json" +
                           "\n"
                           "wait 2\ndump " +
                           dir / "ad.json" +
                           "\n"
                           "key back\nwait 4\ndump " +
                           dir / "picture.json" +
                           "\n"
                           "quit\n");
    // With ads set to "always" there is an interstitial to meet; the test depends on it being
    // shown.
    RunResult r = RunTintora(
        {"--headless", "--data-dir", dir / "data", "--ads", "always", "--script", dir / "s.txt", "--fast"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const json cover = json::parse(dir.Read("cover.json"));
    // The menu is still loaded and the ad's loading screen is up, so the press neither left the
    // gallery nor broke off the opening of the picture.
    EXPECT_TRUE(SceneLoaded(cover, "MenuScene"));
    EXPECT_FALSE(SceneLoaded(cover, "ColoringScene"));
    EXPECT_TRUE(AnyActive(cover, "LoadAd"));
    EXPECT_TRUE(AnyActive(json::parse(dir.Read("ad.json")), "AdsFullScreen"));
    // The ad closed and the picture opened after it.
    const json picture = json::parse(dir.Read("picture.json"));
    EXPECT_FALSE(AnyActive(picture, "AdsFullScreen"));
    EXPECT_TRUE(SceneLoaded(picture, "ColoringScene"));
    EXPECT_FALSE(SceneLoaded(picture, "MenuScene"));
}

}  // namespace

namespace {

// Passes over an object that has the right name but no text and goes on into its children. A match
// therefore has a "text" field, which callers need because indexing a const json by a missing key
// is undefined.
const json* FindTextIn(const json& o, const std::string& name) {
    if (o.value("name", "") == name && o.contains("text")) return &o;
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (const json* f = FindTextIn(c, name)) return f;
    return nullptr;
}

TEST(MenuLanguageRun, KoreanFromTheListSwitchesFontsLiveAndArabicReadsFromTheRight) {
    TempDir dir;
    dir.Write("ko.txt",
              "settle\nclick AcceptButton\nsettle\nwait 1\n"
              "click SettingsButton\nwait 0.5\n"
              "click LanguageDropdown\nwait 0.3\n"
              "click Item 8\nwait 0.5\n"
              "dump " +
                  dir / "ko.json" +
                  "\n"
                  "quit\n");
    RunResult ko =
        RunTintora({"--headless", "--data-dir", dir / "data", "--script", dir / "ko.txt", "--fast"}, dir.path());
    ASSERT_EQ(ko.status, 0) << ko.err;
    const json dump = json::parse(dir.Read("ko.json"));
    const json* panel = Find(dump, "SettingsPanel");
    ASSERT_TRUE(panel);
    const json* title = FindTextIn(*panel, "Title");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["text"], "설정");
    EXPECT_NE((*title)["font"].get<std::string>().find("CJK"), std::string::npos) << (*title)["font"];
    // The dump holds the line spacing as a string, so it is converted before it is compared.
    // "rightToLeft" below is a string as well, hence the comparison with "true".
    EXPECT_LT(std::stod((*title)["lineSpacing"].get<std::string>()), 1.0);
    // The gallery's page title follows without a restart.
    const json* page = Find(dump, "CategoryPage(Clone)");
    ASSERT_TRUE(page);
    const json* pageTitle = FindTextIn(*page, "Title");
    ASSERT_TRUE(pageTitle);
    EXPECT_EQ((*pageTitle)["text"], "동물");

    dir.Write("ar.txt",
              "settle\nclick AcceptButton\nsettle\nwait 1\n"
              "click SettingsButton\nwait 0.5\n"
              "dump " +
                  dir / "ar.json" +
                  "\n"
                  "quit\n");
    // A second data folder keeps the Korean choice of the first run out of this one, which is also
    // why its script has to click AcceptButton again.
    RunResult ar = RunTintora(
        {"--headless", "--data-dir", dir / "data2", "--lang", "ar", "--script", dir / "ar.txt", "--fast"}, dir.path());
    ASSERT_EQ(ar.status, 0) << ar.err;
    const json arDump = json::parse(dir.Read("ar.json"));
    const json* arPanel = Find(arDump, "SettingsPanel");
    ASSERT_TRUE(arPanel);
    // The row is looked up first and the caption inside it, so that the caption of another row
    // can't be taken for this one.
    const json* caption = FindTextIn(*FindIn(*arPanel, "MusicRow"), "Caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ((*caption)["text"], "الموسيقى");
    EXPECT_EQ((*caption)["rightToLeft"], "true");
    EXPECT_NE((*caption)["font"].get<std::string>().find("Arabic"), std::string::npos) << (*caption)["font"];
    const json* language = FindTextIn(*arPanel, "Label");
    ASSERT_TRUE(language);
    EXPECT_EQ((*language)["text"], "العربية");
}

}  // namespace

namespace {

TEST(MenuLanguageRun, TheLanguagePickedInTheSettingsIsTheNextStarts) {
    TempDir dir;
    const std::string data = dir / "data";
    dir.Write("pick.txt",
              "settle\nclick AcceptButton\nsettle\nwait 1\n"
              "click SettingsButton\nwait 0.5\nclick LanguageDropdown\nwait 0.3\nclick Item 7\nwait 0.5\nquit\n");
    RunResult pick = RunTintora({"--headless", "--data-dir", data, "--script", dir / "pick.txt", "--fast"}, dir.path());
    ASSERT_EQ(pick.status, 0) << pick.err;
    // Neither the script nor the command line names a language, so the one this run shows can only
    // come from the data folder.
    dir.Write("again.txt", "settle\nwait 1\nclick SettingsButton\nwait 0.5\ndump " + dir / "again.json" + "\nquit\n");
    RunResult again =
        RunTintora({"--headless", "--data-dir", data, "--script", dir / "again.txt", "--fast"}, dir.path());
    ASSERT_EQ(again.status, 0) << again.err;
    // Parsed before the next run, which uses the same script and so writes over again.json.
    const json dump = json::parse(dir.Read("again.json"));
    const json* title = FindTextIn(*Find(dump, "SettingsPanel"), "Title");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["text"], "設定");
    // The command line still wins.
    RunResult english = RunTintora(
        {"--headless", "--data-dir", data, "--lang", "en", "--script", dir / "again.txt", "--fast"}, dir.path());
    ASSERT_EQ(english.status, 0) << english.err;
    // The parsed dump is a temporary that lives until the end of the whole expression, long enough
    // for the pointers into it to be compared.
    EXPECT_EQ((*FindTextIn(*Find(json::parse(dir.Read("again.json")), "SettingsPanel"), "Title"))["text"], "Settings");
}

}  // namespace

namespace {

TEST(MenuPromoRun, TheCountdownCrossesMidnightAndStartsAgain) {
    TempDir dir;
    std::string script = "settle\nclick AcceptButton\nsettle\n";
    // Twelve dumps two seconds apart span 22 seconds, while midnight is 20 seconds after the
    // start. The last dump therefore falls after midnight however long start-up takes, and the
    // first ones fall before it as long as start-up takes less than those 20 seconds.
    for (int i = 0; i < 12; ++i) script += "dump " + dir / ("t" + std::to_string(i) + ".json") + "\nwait 2\n";
    dir.Write("s.txt", script + "quit\n");
    RunResult r = RunTintora(
        {"--headless", "--data-dir", dir / "data", "--now", "2027-01-05T23:59:40", "--script", dir / "s.txt", "--fast"},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        const json dump = json::parse(dir.Read("t" + std::to_string(i) + ".json"));
        const json* block = Find(dump, "PromoBlock");
        ASSERT_TRUE(block) << i;
        const json* timer = FindIn(*block, "TimerText");
        ASSERT_TRUE(timer) << i;
        EXPECT_TRUE(timer->value("active", false));
        shown.push_back((*timer)["text"].get<std::string>());
    }
    // Counting down to the last seconds of the day, then a whole new day.
    size_t last = shown.size();
    // Keeps the index of the last label in the final minute of the day. If there is none, `last`
    // stays at the size, 12, and the assertion after the loop fails (12 is not below 11) before
    // `last + 1` is used as an index.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].rfind("00:00:", 0) == 0) last = i;
    ASSERT_LT(last, shown.size() - 1) << shown.front() << " .. " << shown.back();
    EXPECT_EQ(shown[last + 1].rfind("23:59:", 0), 0u) << shown[last + 1];
    // The last label must still be in the first minute of the new day, so the countdown went on
    // from there and did not fall back to zero.
    EXPECT_EQ(shown.back().rfind("23:59:", 0), 0u) << shown.back();
}

}  // namespace
