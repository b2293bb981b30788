/*
 * Runs the consent step as a chain of callbacks that meet in OnComplete, which starts ads, then
 * analytics, and sets the session flag. UpdateConsentStatus asks the service and, unless the step
 * is complete by then, starts the TimeOut routine beside it. The answer passes through
 * OnConsentInfoUpdated to the form, while errors and the time-out go through OnError. Several of
 * these paths can fire in one run, so wasCompleted_ lets just the first one through. Service
 * callbacks hold a weak reference to life_ and do nothing once it has expired.
 */
#include "app/services/AdMobConsentManager.hpp"

#include <locale>
#include <sstream>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/ConsentService.hpp"

namespace Tintora::Core {

AdMobConsentManager::AdMobConsentManager() = default;
AdMobConsentManager::~AdMobConsentManager() = default;

bool AdMobConsentManager::isTesting() const { return gameConfig && gameConfig->isTestingConsent; }

// gameConfig needs no null check of its own here: isTesting() is false without a config, and &&
// then stops.
bool AdMobConsentManager::resetOnLaunchApp() const { return isTesting() && gameConfig->resetConsentOnLaunchApp; }

Engine::ConsentStatus AdMobConsentManager::status() const {
    const Engine::IConsentService* service = Current();
    return service ? service->status() : Engine::ConsentStatus::Unknown;
}

// The one made here is never put into consentService, so that a copy of this manager does not
// share it.
const Engine::IConsentService* AdMobConsentManager::Current() const {
    return consentService ? consentService : ownService_.get();
}

// Unlike Current(), this makes the desktop service when none is set, so status() and FormShowing()
// can be asked early without creating one.
Engine::IConsentService& AdMobConsentManager::Service() {
    if (consentService) return *consentService;
    if (!ownService_) ownService_ = std::make_unique<Engine::ConsentService>();
    return *ownService_;
}

bool AdMobConsentManager::FormShowing() const {
    // With no service, or one of another type, the cast gives null and the answer is false;
    // TimeOut then keeps counting.
    auto* desktop = dynamic_cast<const Engine::ConsentService*>(Current());
    return desktop && desktop->IsFormShowing();
}

void AdMobConsentManager::DebugLog(const std::string& message) const { Engine::Log(std::string(TAG) + message); }

void AdMobConsentManager::UpdateConsentStatus() {
    // Once per run: a second start would ask the service and start ads a second time.
    if (started_) return;
    started_ = true;
    Engine::IConsentService& service = Service();
    if (resetOnLaunchApp()) service.Reset();

    Engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (isTesting()) {
        DebugLog("Testing mode enabled.");
        parameters.debugGeography = Engine::DebugGeography::EEA;
        parameters.testDeviceHashedIds.clear();
    }

    DebugLog("Try update status...");
    std::weak_ptr<int> alive = life_;
    service.RequestConsentInfoUpdate(parameters, [this, alive](const std::string& error) {
        if (!alive.expired()) OnConsentInfoUpdated(error);
    });
    // Consent given in an earlier run: ads may start before the service answers.
    if (service.CanRequestAds()) OnComplete();
    // The step may be complete already, through earlier consent or a callback that ran inside the
    // request, and then there is nothing to time.
    if (!wasCompleted_) Engine::StartCoroutine(this, TimeOut());
}

void AdMobConsentManager::OnConsentInfoUpdated(const std::string& formError) {
    if (!formError.empty()) {
        OnError(formError);
        return;
    }
    DebugLog(std::string("Consent info updated. Status --> ") + Engine::ToString(status()));
    std::weak_ptr<int> alive = life_;
    // An answer that comes after the time-out still leads here, but OnComplete then returns at
    // once.
    Service().LoadAndShowConsentFormIfRequired([this, alive](const std::string& error) {
        if (alive.expired()) return;
        if (!error.empty()) {
            OnError(error);
        } else if (Service().CanRequestAds()) {
            OnComplete();
        } else if (!wasCompleted_) {
            // No answer that allows ad requests: go on rather than hold start-up.
            Engine::LogWarning(std::string(TAG) + "Consent form closed, ads may not be requested yet.");
            OnComplete();
        }
    });
}

void AdMobConsentManager::OnError(const std::string& error) {
    Engine::LogError(std::string(TAG) + error);
    OnComplete();
}

void AdMobConsentManager::OnComplete() {
    if (wasCompleted_) return;
    DebugLog("Finish.");
    // Set before the managers start: the consentCompleted function handed to analytics reads this
    // flag, and would answer false during front->Init() otherwise.
    wasCompleted_ = true;
    InitializeAdsAndAnalytics();
    Utils::GameSessionData::wasConsentCompleted = true;
}

void AdMobConsentManager::InitializeAdsAndAnalytics() {
    DebugLog("Initialize Ads And Analytics");
    if (AdsManager* ads = adsManager) ads->Init();
    if (AnalyticsManager* front = analytics) {
        // A function that is already set is kept. The one made here answers false once this
        // manager is gone.
        if (!front->consentCompleted) {
            std::weak_ptr<int> alive = life_;
            front->consentCompleted = [this, alive] { return !alive.expired() && wasCompleted_; };
        }
        front->Init();
    }
}

// Counts only the time spent waiting for the service; while its form is on screen the user
// is deciding and no time-out applies.
Engine::Routine AdMobConsentManager::TimeOut() {
    // With a limit of 10 s, 6 s of waiting followed by the form sets the count back to 0, so a
    // full 10 s is available again after the form closes.
    float waited = 0.0f;
    while (!wasCompleted_) {
        co_await Engine::NextFrame();
        if (wasCompleted_) co_return;
        if (FormShowing()) {
            waited = 0.0f;
            continue;
        }
        waited += Engine::Time::unscaledDeltaTime();
        if (waited >= timeoutSecs) {
            std::ostringstream os;
            os.imbue(std::locale::classic());
            os << "The consent service did not answer within " << timeoutSecs << " s.";
            // OnError completes the step, which sets wasCompleted_ and so ends the loop.
            OnError(os.str());
        }
    }
}

void AdMobConsentManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(adsManager);
    visit(analytics);
}

}  // namespace Tintora::Core
