#pragma once
// The social network's front: it sends nothing in this build; only its hide callback acts,
// stopping game time while the app is covered.
#include "engine/core/Component.hpp"

namespace Tintora::Core {

class FacebookManager : public Engine::Component {
    ENGINE_COMPONENT(FacebookManager)

public:
    bool sendLogs = true;

    void Init() {}
    void LogEvent() {}
    // Game time runs while the app is shown and stands still while it is hidden.
    void OnHideUnity(bool isGameShown);
};

}  // namespace Tintora::Core
