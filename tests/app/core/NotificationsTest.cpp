// The daily reminder on the real notifications service: scheduled on pause for tomorrow about
// 17:00, one at a time, cancelled when switched off; the permission answer reaches the caller.
#include "ManagersTestSupport.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/NotificationAndroid.hpp"
#include "app/core/Core/NotificationsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/Prefs.hpp"

using namespace Tintora::Core;
using Engine::DateTime;
using Engine::Prefs;
using Engine::WallClock;

namespace {

class NotificationsTest : public ManagersTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no desktop notifications from a test
        DateTime now;
        ASSERT_TRUE(DateTime::Parse("2027-01-05T09:00:00", now));
        WallClock::Set(now);
        service = std::make_unique<Engine::LocalNotifications>(dir->path);
        service->Open();
        config.notificationsOn = true;
        Engine::GameObject* go = Engine::GameObject::Create("NotificationsManager");
        android = go->AddComponent<NotificationAndroid>();
        android->service = service.get();
        android->config = &config;
        manager = go->AddComponent<NotificationsManager>();
        manager->notificationAndroid = android;
        Frame();  // Start registers the channel
    }
    void TearDown() override {
        service->Close();
        service.reset();
        Fixture::TearDown();
    }
    void Background() {
        Engine::World::Get().SendApplicationPause(true);
        Engine::World::Get().SendApplicationPause(false);
    }
    int StoredId() const { return Prefs::GetInt(NotificationAndroid::NOTIF_IDENTIFIER, -1); }
    std::vector<int> Scheduled() const {
        std::vector<int> ids;
        for (int id = 1; id < 20; ++id)
            if (service->Status(id) == Engine::NotificationStatus::Scheduled) ids.push_back(id);
        return ids;
    }

    std::unique_ptr<Engine::LocalNotifications> service;
    Tintora::Configs::GameConfig config;
    NotificationAndroid* android = nullptr;
    NotificationsManager* manager = nullptr;
};

}  // namespace

TEST_F(NotificationsTest, PausingSchedulesOneDailyReminderForTomorrowAboutFive) {
    EXPECT_TRUE(service->IsChannelEnabled("channel_id"));
    Engine::LogCapture log;
    Background();
    Background();
    ASSERT_EQ(Scheduled(), std::vector<int>{StoredId()});
    const auto reminder = service->Get(StoredId());
    ASSERT_TRUE(reminder.has_value());
    DateTime lo, hi;
    ASSERT_TRUE(DateTime::Parse("2027-01-06T17:00:01", lo));
    ASSERT_TRUE(DateTime::Parse("2027-01-06T17:04:58", hi));
    EXPECT_GE(reminder->fireTime, WallClock::ToUnixSeconds(lo));
    EXPECT_LE(reminder->fireTime, WallClock::ToUnixSeconds(hi));
    EXPECT_EQ(reminder->repeatInterval, 86400.0);
    EXPECT_EQ(reminder->smallIcon, "small");
    EXPECT_EQ(reminder->largeIcon, "large");
    EXPECT_EQ(reminder->number, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Push] Send notif. Title: " + reminder->title + " | Text: " +
                                                            reminder->text + " | Fire time: 2027-01-06T17:0"));
}

TEST_F(NotificationsTest, TestRemindersFireInThirtySecondsAndOffCancelsTheScheduledOne) {
    config.useTestNotifications = true;
    manager->UpdateState(true);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_DOUBLE_EQ(service->Get(StoredId())->fireTime, WallClock::UnixSeconds() + 30.0);

    manager->UpdateState(false);
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_FALSE(Prefs::HasKey(NotificationAndroid::NOTIF_IDENTIFIER));

    config.notificationsOn = false;
    Background();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationsTest, PermissionAnswerReachesTheCallerOnce) {
    for (auto answer : {Engine::PermissionStatus::Denied, Engine::PermissionStatus::Allowed}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // A fresh service in a fresh folder each time: an earlier answer stands.
        service->Close();
        const std::string folder = *dir / ("answer" + std::to_string(static_cast<int>(answer)));
        std::filesystem::create_directories(folder);
        service = std::make_unique<Engine::LocalNotifications>(folder);
        service->Open();
        android->service = service.get();
        service->SetPermissionAnswer(answer);
        std::vector<bool> states;
        manager->RequestAuthorization([&](bool allowed) { states.push_back(allowed); });
        RunFor(0.5);
        EXPECT_EQ(states, std::vector<bool>{answer == Engine::PermissionStatus::Allowed});
    }
}

TEST_F(NotificationsTest, APermissionRequestLeftUnansweredKeepsTheStoredChoice) {
    config.SetNotificationsState(true);
    service->SetPermissionAnswer(Engine::PermissionStatus::Asked);
    int answers = 0;
    Engine::LogCapture log;
    manager->RequestAuthorization([&](bool allowed) {
        ++answers;
        config.SetNotificationsState(allowed);
    });
    RunFor(android->authorizationTimeout + 1.0);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(config.notificationsOn);
    EXPECT_EQ(Prefs::GetInt("NotificationsKey", -1), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not answered in time"));
    // The reminder still goes out at the next pause.
    Background();
    EXPECT_EQ(Scheduled().size(), 1u);
}

TEST_F(NotificationsTest, ToggleClickTellsWhetherTheSystemWouldShowIt) {
    struct Case {
        bool channelOn, settingOn, authorized;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channelOn << " setting " << c.settingOn);
        service->SetChannelEnabled("channel_id", c.channelOn);
        config.notificationsOn = c.settingOn;
        int authorized = 0, declined = 0;
        manager->OnNotificationsToggleClick([&] { ++authorized; }, [&] { ++declined; });
        EXPECT_EQ(authorized, c.authorized ? 1 : 0);
        EXPECT_EQ(declined, c.authorized ? 0 : 1);
        // Switched off, the probe leaves nothing behind.
        EXPECT_EQ(Scheduled().size(), c.settingOn ? 1u : 0u);
    }
}
