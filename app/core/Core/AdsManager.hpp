#pragma once
// The ad operations the rest of the app asks for: banner, interstitial between screens and
// rewarded ads. This base belongs to a build without an ad service: nothing can show, and
// every caller's action still runs exactly once, at once, so nobody waits for an ad.
//
// Callers rely on: after ShowInterstitial, onClosed runs exactly once; after ShowRewarded,
// exactly one of onComplete (reward earned), onClosed (closed without it) or notLoaded (no ad,
// or it failed to show) runs.
#include <functional>
#include <limits>
#include <string>

#include "app/core/Configs/AdsConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Core/RewardedAdType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Core {

// Wholly defined here, without a key function, so that the shell's rewarded-ad dialogs can call
// it through a pointer without linking the ad managers' layer.

class AdsManager : public Engine::Component {
    ENGINE_COMPONENT(AdsManager)
public:
    using Action = std::function<void()>;

    Configs::AdsConfig config;
    bool adsInitializationCompleted = false;
    bool adsInitializing = false;
    // Seconds on the run's clock (monotonic, so a changed wall clock cannot hold ads back);
    // the lowest value until the first full-screen ad, so the first one is never held back.
    double lastTimeVideoAdShowed = std::numeric_limits<double>::lowest();
    RewardedAdType rewardedAdTypeNowShowed = RewardedAdType::None;

    // Set by the app object. The app's flags and the banner height; may be null in tests of
    // parts that do not need it.
    Configs::GameConfig* gameConfig = nullptr;
    Engine::Ref<SoundsVibroManager> soundsManager;

    virtual void Init() {}
    // Without an ad service nothing can show; saying yes would send callers down an ad road
    // that never ends.
    virtual bool CanShowBanner() { return false; }
    virtual bool CanShowInterstitialAd() { return false; }
    virtual bool CanShowRewardedAd(RewardedAdType type) {
        (void)type;
        return false;
    }
    virtual void ShowInterstitial(Action onClosed) {
        if (onClosed) onClosed();
    }
    virtual void ShowRewarded(RewardedAdType type, Action onComplete, Action onClosed, Action notLoaded,
                              const std::string& place) {
        (void)onComplete;
        (void)onClosed;
        (void)place;
        rewardedAdTypeNowShowed = type;
        if (notLoaded) notLoaded();
    }
    virtual void LoadBanner() {}
    virtual void HideBannerState(bool state) { (void)state; }
    // The colouring screen calls it when it starts; every active-scene change does too.
    virtual void RefreshBanner() {}

    void UpdateLastTimeVideoAdShowed() { lastTimeVideoAdShowed = Now(); }
    // Seconds since the last interstitial closed or the last reward was earned.
    double SecondsSinceLastVideoAd() const { return Now() - lastTimeVideoAdShowed; }
    // The clock lastTimeVideoAdShowed is read on.
    static double Now() { return Engine::Time::clock().Seconds(); }

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(soundsManager); }
};

}  // namespace Tintora::Core
