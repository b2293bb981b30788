/*
 * Keeps a single reminder, remembered by the id stored in Prefs under NOTIF_IDENTIFIER. Sending
 * first cancels the stored reminder and then schedules a new one if the setting is on, so each
 * pause of the app moves the reminder to the next day. The availability check schedules whatever
 * the setting, then undoes that if the setting is off. The permission request is separate: it
 * polls the service frame by frame and touches no reminder.
 */
#include "app/core/Core/NotificationAndroid.hpp"

#include <random>

#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/routine/Wait.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Core {

using Engine::Prefs;

void NotificationAndroid::Start() {
    if (service) service->RegisterChannel(channel);
}

void NotificationAndroid::OnApplicationPause(bool paused) {
    if (paused) {
        SendNotification();
    } else if (service) {
        (void)service->LastIntent();
    }
}

Engine::LocalNotification NotificationAndroid::ConfigureNotification() const {
    Engine::LocalNotification n;
    n.title = Engine::Localization::GetTranslation("Notification/MainText");
    n.text = Engine::Localization::GetTranslation("Notification/MainText2");
    const double now = Engine::WallClock::UnixSeconds();
    if (config && config->useTestNotifications) {
        n.fireTime = now + 30.0;
    } else {
        // One generator serves the whole process, seeded on first use.
        static std::mt19937 random{std::random_device{}()};
        // Adding a day first gives the date, then the clock time is overwritten: paused at 20:00
        // on the 3rd with hourToShow 17, the reminder fires on the 4th between 17:00:01 and
        // 17:04:58.
        Engine::DateTime at = Engine::WallClock::FromUnixSeconds(now + 24.0 * 3600.0);  // tomorrow's date
        at.hour = hourToShow;
        at.minute = std::uniform_int_distribution<int>(0, 4)(random);
        at.second = std::uniform_int_distribution<int>(1, 58)(random);
        at.millisecond = 0;
        n.fireTime = Engine::WallClock::ToUnixSeconds(at);
    }
    n.repeatInterval = 24.0 * 3600.0;
    n.smallIcon = "small";
    n.largeIcon = "large";
    n.color = colorIcon;
    n.number = 1;
    Engine::LogWarning(std::string(TAG) + "Send notif. Title: " + n.title + " | Text: " + n.text +
                       " | Fire time: " + Engine::WallClock::FromUnixSeconds(n.fireTime).ToString());
    return n;
}

void NotificationAndroid::Schedule() {
    if (!service) return;
    const int id = service->Schedule(ConfigureNotification(), channel.id);
    // An id of 0 or less is not stored. Both callers have removed the old key by now, so a later
    // removal then finds nothing to cancel.
    if (id > 0) Prefs::SetInt(NOTIF_IDENTIFIER, id);
}

void NotificationAndroid::SendNotification() {
    RemovePreviousNotification();
    if (config && config->notificationsOn) Schedule();
}

// Switching on still goes through config->notificationsOn, so that setting must be stored before
// this call; otherwise the old reminder is only removed.
void NotificationAndroid::UpdateState(bool state) { state ? SendNotification() : RemovePreviousNotification(); }

void NotificationAndroid::RemovePreviousNotification() {
    if (!Prefs::HasKey(NOTIF_IDENTIFIER)) return;
    if (service) service->Cancel(Prefs::GetInt(NOTIF_IDENTIFIER));
    Prefs::DeleteKey(NOTIF_IDENTIFIER);
}

bool NotificationAndroid::IsNotificationAvailable() {
    // Scheduling whatever the setting is the way to learn whether the system would show it.
    RemovePreviousNotification();
    Schedule();
    const bool available = service && service->IsChannelEnabled(channel.id) &&
                           service->Status(Prefs::GetInt(NOTIF_IDENTIFIER, -1)) != Engine::NotificationStatus::Unknown;
    // The status has to be read before this, because this withdraws the trial reminder. With the
    // setting on, it stays as the real one.
    if (!config || !config->notificationsOn) RemovePreviousNotification();
    return available;
}

void NotificationAndroid::OnNotificationToggleClick(std::function<void()> onAuthorized,
                                                    std::function<void()> onDeclined) {
    const bool available = IsNotificationAvailable();
    const auto& action = available ? onAuthorized : onDeclined;
    if (action) action();
}

// setState runs at most once, after the status has left Asked; without a service it is not called.
Engine::Routine NotificationAndroid::RequestAuthorization(std::function<void(bool)> setState) {
    if (!service) co_return;
    service->RequestPermission();
    // Unscaled time, so a slowed or stopped game clock cannot stretch the wait.
    const float startedAt = Engine::Time::unscaledTime();
    while (service->permissionStatus() == Engine::PermissionStatus::Asked) {
        if (Engine::Time::unscaledTime() - startedAt >= authorizationTimeout) {
            // No answer is not a "no": the user's stored choice changes only on a real answer.
            Engine::LogWarning(std::string(TAG) +
                               "Permission request not answered in time, the stored choice is kept.");
            co_return;
        }
        co_await Engine::NextFrame();
    }
    if (setState) setState(service->permissionStatus() == Engine::PermissionStatus::Allowed);
}

}  // namespace Tintora::Core
