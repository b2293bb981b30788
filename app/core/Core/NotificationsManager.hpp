#pragma once
// Forwards the reminder's operations to the platform's variant.
#include <functional>

#include "engine/core/Component.hpp"

namespace Tintora::Core {

class Notification;
class NotificationAndroid;

class NotificationsManager : public Engine::Component {
    ENGINE_COMPONENT(NotificationsManager)

public:
    Engine::Ref<NotificationAndroid> notificationAndroid;
    Engine::PerInstance<Engine::Ref<Notification>> currentNotification;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

    // The notification setting changed.
    void UpdateState(bool state);
    void OnNotificationsToggleClick(std::function<void()> onAuthorized, std::function<void()> onDeclined);
    // Asks the user for permission; `setState` hears the answer (false when none comes in time).
    void RequestAuthorization(std::function<void(bool)> setState);

protected:
    void Awake() override;

private:
    Notification* Current();
};

}  // namespace Tintora::Core
