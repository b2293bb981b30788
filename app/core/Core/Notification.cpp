/*
 * The base permission request asks nothing: it waits one frame and never calls setState.
 */
#include "app/core/Core/Notification.hpp"

#include "engine/routine/Wait.hpp"

namespace Tintora::Core {

Engine::Routine Notification::RequestAuthorization(std::function<void(bool)> setState) {
    (void)setState;
    co_await Engine::NextFrame();
}

}  // namespace Tintora::Core
