/*
 * Answers tracking requests at once with a log line, and runs actions after a delay in a
 * coroutine.
 */
#include "app/services/IosTrackingManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Core {

void IosTrackingManager::RequestAuthorizationTracking(Action onRequestCompleted) {
    Engine::Log("[Tracking] Tracking status not checked: the platform is not iOS.");
    if (onRequestCompleted) onRequestCompleted();
}

void IosTrackingManager::SendRequest() {
    Engine::LogWarning("[Tracking] The tracking dialog was asked for on a platform other than iOS.");
}

void IosTrackingManager::SetDelayAndDoAction(float seconds, Action action) {
    // When no coroutine is left running after the start, the action is called here, so a caller
    // waiting for it still gets its answer.
    if (!Engine::StartCoroutine(this, DelayThen(seconds, action)).IsRunning() && action) action();
}

Engine::Routine IosTrackingManager::DelayThen(float seconds, Action action) {
    co_await Engine::WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace Tintora::Core
