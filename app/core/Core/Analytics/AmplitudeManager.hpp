#pragma once
// The second analytics service: it starts and remembers the first version ever run, and sends
// nothing in this build.
#include <nlohmann/json.hpp>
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
    // Gives the parameters it built; nothing is sent.
    nlohmann::json LogClickOnPreview(const std::string& collectionName, const std::string& itemName, int itemType,
                                     const std::string& place) const;
    void LogAppStart() {}
};

}  // namespace Tintora::Core
