#pragma once
// The advertising-consent step of start-up, once per run: refresh what the consent service
// knows, show its form when one is needed, and on completion start the build's ad manager and
// the analytics front. Errors, a form closed without a choice and a service that does not
// answer in time all complete the step too, so start-up never waits for ever.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/services/IConsentService.hpp"

namespace Engine {
enum class ConsentStatus;
}  // namespace Engine
namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Core {

class AdsManager;
class AnalyticsManager;

class AdMobConsentManager : public Engine::Component {
    ENGINE_COMPONENT(AdMobConsentManager)
public:
    static constexpr const char* TAG = "[Consent] ";
    static constexpr float kDefaultTimeoutSecs = 10.0f;

    AdMobConsentManager();
    ~AdMobConsentManager() override;

    // Set by the app object. The ad manager is the one of the build's store.
    Configs::GameConfig* gameConfig = nullptr;
    Engine::Ref<AdsManager> adsManager;
    Engine::Ref<AnalyticsManager> analytics;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // The consent service to ask; when none is given, the desktop one is made at the first
    // UpdateConsentStatus (the preferences must be open by then).
    Engine::IConsentService* consentService = nullptr;
    // Waiting for the service's answers (not for the user at the form) ends after this long.
    float timeoutSecs = kDefaultTimeoutSecs;

    bool wasCompleted() const { return wasCompleted_; }
    bool isTesting() const;
    bool resetOnLaunchApp() const;
    Engine::ConsentStatus status() const;

    void UpdateConsentStatus();
    bool NeedRequest() const { return !wasCompleted_; }
    void OnComplete();
    void OnError(const std::string& error);
    void OnConsentInfoUpdated(const std::string& formError);
    void InitializeAdsAndAnalytics();
    void DebugLog(const std::string& message) const;

protected:
    // A copy's callbacks answer to a token of its own, not to the original's.
    void OnCopied() override { life_ = std::make_shared<int>(0); }

private:
    Engine::IConsentService& Service();
    const Engine::IConsentService* Current() const;
    bool FormShowing() const;
    Engine::Routine TimeOut();

    bool wasCompleted_ = false;
    bool started_ = false;
    Engine::PerInstance<std::unique_ptr<Engine::IConsentService>> ownService_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Tintora::Core
