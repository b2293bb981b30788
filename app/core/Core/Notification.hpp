#pragma once
// The daily reminder as each platform keeps it.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Core {

class Notification : public Engine::Component {
    ENGINE_COMPONENT_BASE(Notification)
public:
    static constexpr const char* TAG = "[Push] ";

    int hourToShow = 17;
    std::string notifId = "_notification_01";
    // Seconds a permission request may stay unanswered; then it counts as declined.
    float authorizationTimeout = 10.0f;

    virtual void SendNotification() = 0;
    virtual void UpdateState(bool state) = 0;
    virtual void RemovePreviousNotification() = 0;
    virtual void OnNotificationToggleClick(std::function<void()> onAuthorized, std::function<void()> onDeclined) = 0;
    // Reports the answer through `setState`; run as a routine of this component.
    virtual Engine::Routine RequestAuthorization(std::function<void(bool)> setState);
};

}  // namespace Tintora::Core
