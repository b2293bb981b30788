#pragma once
// The second analytics service: it starts and remembers the first version ever run, and sends
// nothing in this build.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace Tintora::Configs {
class AnalyticsConfig;
}

namespace Tintora::Core {

class AmplitudeManager : public Engine::Component {
    ENGINE_COMPONENT(AmplitudeManager)

public:
    static constexpr const char* StartVersionKey = "StartVersion";

    const Configs::AnalyticsConfig* config = nullptr;
    bool amplitudeInitializing = false;
    std::vector<std::string> trackingOptions;  // what the service is told not to record

    void Init();
    void ToggleAmplitude(bool on) { amplitudeInitializing = on; }
};

}  // namespace Tintora::Core
