#pragma once
// Ads on the AdMob service (the desktop stand-in here): one loaded ad of each kind at most,
// replaced after each show, no retry timer. Every log line starts with TAG.
#include <memory>
#include <string>

#include "app/core/Core/AdsManager.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/core/Object.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/services/AdsTypes.hpp"
#include "engine/services/BannerAd.hpp"
#include "engine/services/InterstitialAd.hpp"
#include "engine/services/RewardedAd.hpp"

namespace Engine {
class Scene;
}  // namespace Engine

namespace Tintora::Core {

class GooglePlayAdsManager : public AdsManager {
    ENGINE_COMPONENT(GooglePlayAdsManager)
public:
    static constexpr const char* TAG = "[Ads] AdMob ";
    // How long after a rewarded ad closed without the reward its onClosed runs.
    static constexpr float kRewardedClosedDelay = 0.5f;

    GooglePlayAdsManager();
    ~GooglePlayAdsManager() override;

    // Set by the app object: the shell whose splash end starts the banner.
    Engine::Ref<Dialogs::CommonUiManager> uiManager;

    void Init() override;
    bool CanShowBanner() override;
    bool CanShowInterstitialAd() override;
    bool CanShowRewardedAd(RewardedAdType type) override;
    void ShowInterstitial(Action onClosed) override;
    void ShowRewarded(RewardedAdType type, Action onComplete, Action onClosed, Action notLoaded,
                      const std::string& place) override;
    void LoadBanner() override;
    void HideBannerState(bool state) override;
    void RefreshBanner() override;
    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        AdsManager::VisitReferences(visit);
        visit(uiManager);
    }

    // The ads held now (tests, dumps); null when none.
    Engine::BannerAd* bannerView() const { return _bannerView.get(); }
    Engine::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
    Engine::RewardedAd* rewardedAdPicture() const { return _rewardedAdPicture.get(); }
    // The unit ids this manager asks for, by the scene and the build's store.
    std::string BannerUnitId() const;
    std::string InterstitialUnitId() const;
    std::string RewardedUnitId() const;

protected:
    void OnDestroy() override;
    // A copy's callbacks answer to a token of its own, not to the original's.
    void OnCopied() override { life_ = std::make_shared<int>(0); }

private:
    struct RewardedOutcome;

    void InitializationCompleted();
    void RequestInterstitial();
    void RequestRewarded(RewardedAdType type);
    Engine::AdRequest MakeRequest() const;
    bool IsMenuSceneLoaded() const;
    void StopSounds();
    Engine::Routine RewardedClosedLater(std::shared_ptr<RewardedOutcome> outcome, RewardedAdType type);

    Engine::PerInstance<std::unique_ptr<Engine::BannerAd>> _bannerView;
    Engine::PerInstance<std::unique_ptr<Engine::InterstitialAd>> _interstitialAd;
    Engine::PerInstance<std::unique_ptr<Engine::RewardedAd>> _rewardedAdPicture;
    Engine::PerInstance<bool> subscribedToScenes_{false};
    // The splash has gone: a banner asked for before the service was ready loads once it is.
    bool splashHidden_ = false;
    // Keeps callbacks that arrive after this manager is gone from reaching it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Tintora::Core
