#pragma once
// The tracking-permission step of iOS. This app runs elsewhere, so every request is answered
// at once without asking anybody.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Core {

class IosTrackingManager : public Engine::Component {
    ENGINE_COMPONENT(IosTrackingManager)
public:
    using Action = std::function<void()>;

    bool NeedRequest() const { return false; }
    void RequestAuthorizationTracking(Action onRequestCompleted);
    void SendRequest();
    void SetDelayAndDoAction(float seconds, Action action);

private:
    Engine::Routine DelayThen(float seconds, Action action);
};

}  // namespace Tintora::Core
