#pragma once
// The one front through which the app reports usage. Its services start only once the
// advertising-consent step has completed.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"

namespace Tintora::Core {

class AmplitudeManager;
class AppsFlyerManager;
class FacebookManager;
class FirebaseManager;

class AnalyticsManager : public Engine::Component {
    ENGINE_COMPONENT(AnalyticsManager)

public:
    static constexpr const char* TAG = "[Analytics] ";

    // Any may be absent.
    Engine::Ref<FirebaseManager> firebase;
    Engine::Ref<AmplitudeManager> amplitude;
    Engine::Ref<AppsFlyerManager> appsFlyer;
    Engine::Ref<FacebookManager> facebook;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // Set by the app object: whether the consent manager has completed.
    std::function<bool()> consentCompleted;

    // Called when the consent step completes.
    void Init();
    void LogOnPicOpen(const std::string& picName);

private:
    void HandleInitCompleted();
};

}  // namespace Tintora::Core
