/*
 * Drives LocalNotifications on a virtual clock: Frame() advances time and runs the FrameStart
 * hooks, where the service looks for due notifications, and ShownCount() reads the outcome back
 * from the captured log. The fixture hides the session bus, so showing a notification comes down
 * to a log line. The schedule is kept in notifications.json in a temporary folder, and Restart()
 * closes the service and opens a new one on the same folder to prove what was saved.
 */
#include "engine/services/LocalNotifications.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/ProcessLauncher.hpp"

using namespace Engine;
using ServicesTest::ReadText;
using ServicesTest::ScopedEnv;
using ServicesTest::TempFolder;
using ServicesTest::WriteText;

namespace {

constexpr double Start = 1799312400.0;  // a fixed wall-clock moment
// The log prefix when there is no bus to ask. With a bus but no server on it, the reason in the
// brackets differs.
constexpr const char* Shown = "Notification (no notification server): ";

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<VirtualClock>();
        Time::Reset(clock);
        // From here on wall time is Start plus whatever the tests advance the clock by, so fire
        // times can be compared exactly.
        WallClock::SetUnixSeconds(Start);
    }
    void TearDown() override {
        // The service goes first, so that it does not outlive the fake wall clock.
        service.reset();
        WallClock::Unset();
    }

    // No session bus: the headless case.
    TempFolder tmp;
    ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    // A D-Bus client without an address may still look for a socket in the runtime folder, so that
    // points at the temporary folder too. `tmp` has to be declared before this member, whose
    // initializer reads it.
    ScopedEnv noRuntime{"XDG_RUNTIME_DIR", tmp.str()};
    LogCapture log;
    std::shared_ptr<VirtualClock> clock;
    std::unique_ptr<LocalNotifications> service;

    // Replaces any earlier service, so a reference returned by a previous call dangles afterwards;
    // tests that restart go through `service` again. The channel is registered on every open, as
    // an app would do at each start.
    LocalNotifications& Open() {
        service = std::make_unique<LocalNotifications>(tmp.str());
        service->Open();
        service->RegisterChannel({"channel_id", "Main", "Generic notifications", 4});
        return *service;
    }
    void Restart() {
        // The old instance is closed before the new one reads the same file.
        service->Close();
        Open();
    }
    // One frame, `seconds` after the last.
    void Frame(double seconds) {
        clock->Advance(seconds);
        // The due check and the answer to a permission request both happen in this phase, so
        // advancing the clock alone is not enough.
        FrameHooks::Run(FramePhase::FrameStart);
    }
    // Counts over the whole log since it was last cleared, so the number adds up across frames and
    // restarts. Flush() comes first to let pending showings reach the log. The closing " |" keeps
    // a title from matching a longer one that starts with it.
    int ShownCount(const std::string& title) {
        service->Flush();
        int n = 0;
        for (const auto& e : log.Entries()) n += e.text.find(Shown + title + " |") != std::string::npos;
        return n;
    }
    // With the default repeat of 0 the notification is a one-off.
    static LocalNotification Reminder(double at, double repeat = 0.0) {
        LocalNotification n;
        n.title = "Time to colour";
        n.text = "A picture is waiting";
        n.fireTime = at;
        n.repeatInterval = repeat;
        n.smallIcon = "small";
        n.largeIcon = "large";
        // The green of 0.5 exercises rounding: 0.5 * 255 = 127.5 becomes 128, or 80 in hex, which
        // the tests expect in the file and after a restart.
        n.color = Color(1.0f, 0.5f, 0.0f, 1.0f);
        n.number = 1;
        n.intentData = "daily";
        return n;
    }
};

TEST_F(LocalNotificationsTest, ScheduleAndChannelsSurviveARestart) {
    auto& s = Open();
    int daily = s.Schedule(Reminder(Start + 86400, 86400), "channel_id");
    LocalNotification once = Reminder(Start + 600);
    once.title = "Once";
    int single = s.Schedule(once, "channel_id");
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(single, 2);
    s.SetChannelEnabled("channel_id", false);

    Restart();
    auto& r = *service;
    EXPECT_EQ(r.Status(daily), NotificationStatus::Scheduled);
    EXPECT_EQ(r.Status(single), NotificationStatus::Scheduled);
    std::optional<LocalNotification> back = r.Get(daily);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "Time to colour");
    EXPECT_EQ(back->text, "A picture is waiting");
    EXPECT_DOUBLE_EQ(back->fireTime, Start + 86400);
    EXPECT_DOUBLE_EQ(back->repeatInterval, 86400);
    EXPECT_EQ(back->smallIcon, "small");
    EXPECT_EQ(back->largeIcon, "large");
    EXPECT_EQ(Color32(back->color), Color32(255, 128, 0, 255));
    EXPECT_EQ(back->number, 1);
    EXPECT_EQ(back->intentData, "daily");
    // Registering the channel again at start keeps the user's choice.
    EXPECT_FALSE(r.IsChannelEnabled("channel_id"));
    // No time passed between closing and opening, so nothing fell due and the start is not put
    // down to a notification.
    EXPECT_FALSE(r.LastIntent());

    EXPECT_TRUE(r.Cancel(single));
    EXPECT_FALSE(r.Cancel(single));
    EXPECT_EQ(r.Status(single), NotificationStatus::Unknown);
    // Id 2 was the highest and is now cancelled, yet the next one is 3: the counter is saved on
    // its own, as nextId in the file, and not worked out from the entries that remain.
    EXPECT_EQ(r.Schedule(once, "channel_id"), 3) << "ids are never reused";
    Restart();
    EXPECT_EQ(service->Status(single), NotificationStatus::Unknown);
    EXPECT_EQ(service->Status(3), NotificationStatus::Scheduled);
    EXPECT_FALSE(service->Get(single));
}

TEST_F(LocalNotificationsTest, TheFileIsValidJsonWrittenWhole) {
    auto& s = Open();
    s.Schedule(Reminder(Start + 60), "channel_id");
    // The service is still open here, so Schedule() itself must have written the file, without
    // waiting for Close().
    auto doc = nlohmann::json::parse(ReadText(tmp / "notifications.json"));
    EXPECT_EQ(doc["nextId"], 2);
    EXPECT_EQ(doc["channels"][0]["id"], "channel_id");
    EXPECT_EQ(doc["notifications"][0]["color"], "FF8000FF");
    for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename(), "notifications.json") << "no temporary file stays";
}

TEST_F(LocalNotificationsTest, ADueNotificationIsLoggedHeadlessOnTheOnceASecondCheck) {
    auto& s = Open();
    int id = s.Schedule(Reminder(Start + 10.5), "channel_id");
    // The frames fall at 0, 10, 10.6 and 11.1 s. The check at 10 finds nothing, as the
    // notification is due at 10.5; 10.6 is only 0.6 s after that check and is skipped; 11.1 is 1.1
    // s after it and delivers.
    Frame(0.0);
    Frame(10.0);
    EXPECT_EQ(ShownCount("Time to colour"), 0);
    Frame(0.6);  // due now, but the last check was less than a second ago
    EXPECT_EQ(ShownCount("Time to colour"), 0);
    Frame(0.5);
    EXPECT_EQ(ShownCount("Time to colour"), 1);
    EXPECT_TRUE(log.Contains("Time to colour | A picture is waiting"));
    EXPECT_EQ(s.Status(id), NotificationStatus::Delivered);
    // A one-off that was delivered must not fire again on a later check.
    Frame(5.0);
    EXPECT_EQ(ShownCount("Time to colour"), 1);
}

TEST_F(LocalNotificationsTest, ARepeatingNotificationMovesToItsNextTimeAfterNow) {
    auto& s = Open();
    int id = s.Schedule(Reminder(Start + 10, 60), "channel_id");
    Frame(11.0);
    EXPECT_EQ(ShownCount("Time to colour"), 1);
    EXPECT_EQ(s.Status(id), NotificationStatus::Scheduled);
    // The next time counts from the planned time and not from the moment of showing: 10 + 60 = 70,
    // although it was shown at 11.
    EXPECT_DOUBLE_EQ(s.Get(id)->fireTime, Start + 70);
    Frame(60.0);
    EXPECT_EQ(ShownCount("Time to colour"), 2);
    EXPECT_DOUBLE_EQ(s.Get(id)->fireTime, Start + 130);
    // A long stall shows it once, not once per missed turn.
    Frame(1000.0);
    EXPECT_EQ(ShownCount("Time to colour"), 3);
    // Now is 11 + 60 + 1000 = 1071 s. Counting on from 130 in steps of 60, 15 steps reach only
    // 1030, so the first turn after now is the 16th, at 1090.
    EXPECT_DOUBLE_EQ(s.Get(id)->fireTime, Start + 1090);
    Restart();
    // The moved time must be in the file, not only in memory.
    EXPECT_DOUBLE_EQ(service->Get(id)->fireTime, Start + 1090);
}

TEST_F(LocalNotificationsTest, AnOffChannelOrADeniedPermissionShowsNothingButStillMovesOn) {
    for (bool channelOff : {true, false}) {
        SCOPED_TRACE(channelOff ? "channel off" : "permission denied");
        TempFolder folder;
        // Each round has a folder of its own, so the second does not read back the channel that
        // the first switched off.
        service = std::make_unique<LocalNotifications>(folder.str());
        auto& s = *service;
        s.Open();
        s.RegisterChannel({"channel_id", "Main", "", 4});
        if (channelOff) {
            s.SetChannelEnabled("channel_id", false);
        } else {
            s.SetPermissionAnswer(PermissionStatus::Denied);
            // The answer is still pending after this call; it arrives in the same frame that finds
            // the notification due.
            s.RequestPermission();
        }
        // Time runs on between the rounds, so the fire time is taken from now: the second round
        // begins 6 s after Start.
        int id = s.Schedule(Reminder(WallClock::UnixSeconds() + 5, 60), "channel_id");
        double due = s.Get(id)->fireTime;
        Frame(6.0);
        EXPECT_EQ(ShownCount("Time to colour"), 0);
        EXPECT_TRUE(log.Contains("not showing: Time to colour"));
        EXPECT_DOUBLE_EQ(s.Get(id)->fireTime, due + 60);
        // The service has to go before its folder does at the end of the round.
        service.reset();
        // Otherwise the first round's "not showing" line would satisfy the check in the second.
        log.Clear();
    }
}

TEST_F(LocalNotificationsTest, APermissionRequestIsAnsweredOnTheNextFrameAndRemembered) {
    auto& s = Open();
    EXPECT_EQ(s.permissionStatus(), PermissionStatus::NotAsked);
    s.RequestPermission();
    EXPECT_EQ(s.permissionStatus(), PermissionStatus::Asked);
    Frame(0.016);
    EXPECT_EQ(s.permissionStatus(), PermissionStatus::Allowed);
    Restart();
    EXPECT_EQ(service->permissionStatus(), PermissionStatus::Allowed);
    service->SetPermissionAnswer(PermissionStatus::Denied);
    service->RequestPermission();
    Frame(0.016);
    EXPECT_EQ(service->permissionStatus(), PermissionStatus::Allowed) << "an earlier answer stands";

    // A denial needs a folder without a stored answer, since the one above already holds Allowed.
    TempFolder other;
    LocalNotifications denied(other.str());
    denied.Open();
    denied.SetPermissionAnswer(PermissionStatus::Denied);
    denied.RequestPermission();
    Frame(0.016);
    EXPECT_EQ(denied.permissionStatus(), PermissionStatus::Denied);
}

TEST_F(LocalNotificationsTest, ANotificationDueWhileClosedIsTheLastIntentAtTheNextStart) {
    auto& s = Open();
    LocalNotification early = Reminder(Start + 50, 3600);
    early.title = "Early";
    int earlyId = s.Schedule(early, "channel_id");
    int lateId = s.Schedule(Reminder(Start + 100), "channel_id");
    LocalNotification future = Reminder(Start + 5000);
    future.title = "Future";
    int futureId = s.Schedule(future, "channel_id");
    service->Close();

    // At 200 s the turn at 50 s and the one-off at 100 s have both passed, and "Future" at 5000 s
    // has not. The later of the two passed ones, the one-off, becomes the last intent.
    clock->Advance(200.0);  // the app is away
    Open();
    std::optional<NotificationIntent> intent = service->LastIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->id, lateId);
    EXPECT_EQ(intent->channel, "channel_id");
    EXPECT_EQ(intent->notification.intentData, "daily");
    EXPECT_DOUBLE_EQ(intent->firedAt, Start + 100);
    EXPECT_TRUE(log.Contains("started for notification " + std::to_string(lateId)));
    // Nothing is shown late; the one-off is gone, the repeating one moved on.
    Frame(1.0);
    EXPECT_EQ(ShownCount("Time to colour"), 0);
    EXPECT_EQ(ShownCount("Early"), 0);
    EXPECT_EQ(service->Status(lateId), NotificationStatus::Unknown);
    EXPECT_DOUBLE_EQ(service->Get(earlyId)->fireTime, Start + 3650);
    EXPECT_EQ(service->Status(futureId), NotificationStatus::Scheduled);

    // The repeating one's latest turn beats a one-off due earlier.
    service->Close();
    // Now is 200 + 1 + 10800 = 11001 s. "Future" was due at 5000 s, while the repeating one had
    // turns at 3650, 7250 and 10850 s, so its last turn is the most recent and wins.
    clock->Advance(3600.0 * 3);
    Open();
    ASSERT_TRUE(service->LastIntent());
    EXPECT_EQ(service->LastIntent()->id, earlyId);
    EXPECT_DOUBLE_EQ(service->LastIntent()->firedAt, Start + 50 + 3600 * 3);
}

TEST_F(LocalNotificationsTest, ABusWithoutANotificationServerLogsAndGoesOn) {
    // A private session bus on which nobody serves notifications.
    std::optional<std::string> started =
        ProcessLauncher::Capture("dbus-daemon", {"--session", "--fork", "--print-address=1", "--print-pid=1"});
    if (!started) GTEST_SKIP() << "dbus-daemon is not available";
    // The daemon forks away, so the address and the pid it prints, one to a line, are what the
    // test needs to reach it and later stop it.
    std::istringstream lines(*started);
    std::string address, pid;
    std::getline(lines, address);
    std::getline(lines, pid);
    ASSERT_FALSE(address.empty());
    {
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", address);
        auto& s = Open();
        int id = s.Schedule(Reminder(Start + 1, 60), "channel_id");
        Frame(2.0);
        service->Flush();
        EXPECT_TRUE(log.Contains("Notification (")) << "the failure to show is logged";
        EXPECT_TRUE(log.Contains("): Time to colour | A picture is waiting"));
        EXPECT_FALSE(log.Contains("no notification server")) << "a bus was there to ask";
        EXPECT_EQ(s.Status(id), NotificationStatus::Scheduled);
        // A showing that fails still uses up its turn: the time moves from 1 to 61 s and is not
        // tried again at once.
        EXPECT_DOUBLE_EQ(s.Get(id)->fireTime, Start + 61);
        // The service goes while the daemon still runs and the address is still set.
        service.reset();
    }
    ::kill(std::stoi(pid), SIGTERM);
}

TEST_F(LocalNotificationsTest, BadInputIsRefusedWithAnError) {
    // The closing brace is missing, so this does not parse as JSON at all.
    WriteText(tmp / "notifications.json", "{\"notifications\":[{\"id\":\"x\"}]");
    auto& s = Open();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is broken"));
    // An unknown channel, a time that is not a number and a repeat of a quarter second each give
    // -1. None of them uses up an id, so the first accepted notification below still gets 1.
    EXPECT_EQ(s.Schedule(Reminder(Start + 1), "nope"), -1);
    EXPECT_EQ(s.Schedule(Reminder(std::nan("")), "channel_id"), -1);
    EXPECT_EQ(s.Schedule(Reminder(Start + 1, 0.25), "channel_id"), -1);
    EXPECT_EQ(s.Schedule(Reminder(Start + 1), "channel_id"), 1) << "a broken file is replaced";
    Restart();
    EXPECT_EQ(service->Status(1), NotificationStatus::Scheduled);

    service->Close();
    std::string before = ReadText(tmp / "notifications.json");
    // Clearing here makes the count below exact: one error for each of the two calls on the closed
    // service.
    log.Clear();
    EXPECT_EQ(service->Schedule(Reminder(Start + 1), "channel_id"), -1);
    service->RegisterChannel({"other", "Other", "", 3});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(ReadText(tmp / "notifications.json"), before) << "a closed service writes nothing";
}

}  // namespace
