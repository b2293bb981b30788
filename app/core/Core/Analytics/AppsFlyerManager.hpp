#pragma once
// The attribution service's front. It builds the parameters of each event and sends nothing
// in this build.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.hpp"

namespace Tintora::Configs {
class AnalyticsConfig;
}

namespace Tintora::Core {

class AppsFlyerManager : public Engine::Component {
    ENGINE_COMPONENT(AppsFlyerManager)

public:
    const Configs::AnalyticsConfig* config = nullptr;
    bool tokenSent = true;
    bool uninstallTrackingEanbled = false;

    void Init() {}
    // Each gives the parameters it built.
    nlohmann::json LogAdClick(const std::string& adType);
    nlohmann::json LogAdView(const std::string& adType);
    nlohmann::json LogPicDone(int completedCount, const std::string& collectionName, const std::string& picName);
    nlohmann::json LogCollectionsCompleted(int completedCount, const std::string& collectionName);
    nlohmann::json LogPicShared(const std::string& collectionName, const std::string& picName);
};

}  // namespace Tintora::Core
