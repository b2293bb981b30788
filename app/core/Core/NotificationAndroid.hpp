#pragma once
// The reminder on the local-notifications service: one notification tomorrow at about
// hourToShow o'clock, repeating daily, scheduled again whenever the app goes to the background.
#include "app/core/Core/Notification.hpp"
#include "engine/core/Math.hpp"
#include "engine/services/LocalNotifications.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Core {

class NotificationAndroid : public Notification {
    ENGINE_COMPONENT(NotificationAndroid)

public:
    // The preference key holding the id of the scheduled reminder.
    static constexpr const char* NOTIF_IDENTIFIER = "NOTIF_IDENTIFIER";

    Engine::Color colorIcon = Engine::Color(1.0f, 0.55f, 0.2f);
    Engine::NotificationChannel channel{"channel_id", "Main", "Generic notifications", 4};
    // Set by the app object; the service is open while the app runs.
    Engine::LocalNotifications* service = nullptr;
    const Configs::GameConfig* config = nullptr;

    void SendNotification() override;
    void UpdateState(bool state) override;
    void RemovePreviousNotification() override;
    void OnNotificationToggleClick(std::function<void()> onAuthorized, std::function<void()> onDeclined) override;
    Engine::Routine RequestAuthorization(std::function<void(bool)> setState) override;

    Engine::LocalNotification ConfigureNotification() const;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void Schedule();
    bool IsNotificationAvailable();
};

}  // namespace Tintora::Core
