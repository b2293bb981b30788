/*
 * Passes each request to the wired notification component, looked up through Current; while none
 * is wired, requests are dropped and no callback runs.
 */
#include "app/core/Core/NotificationsManager.hpp"

#include "app/core/Core/NotificationAndroid.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Core {

void NotificationsManager::Awake() { currentNotification = notificationAndroid; }

Notification* NotificationsManager::Current() {
    // A variant wired after this object woke up still counts.
    if (!currentNotification) currentNotification = notificationAndroid;
    return currentNotification.get();
}

void NotificationsManager::UpdateState(bool state) {
    if (Notification* n = Current()) n->UpdateState(state);
}

void NotificationsManager::OnNotificationsToggleClick(std::function<void()> onAuthorized,
                                                      std::function<void()> onDeclined) {
    if (Notification* n = Current()) n->OnNotificationToggleClick(std::move(onAuthorized), std::move(onDeclined));
}

void NotificationsManager::RequestAuthorization(std::function<void(bool)> setState) {
    // The routine is started on the notification component, not on this manager, so it belongs to
    // the object whose fields it reads while waiting.
    if (Notification* n = Current()) Engine::StartCoroutine(n, n->RequestAuthorization(std::move(setState)));
}

// currentNotification is left out, as it is only filled from notificationAndroid.
void NotificationsManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(notificationAndroid); }

}  // namespace Tintora::Core
