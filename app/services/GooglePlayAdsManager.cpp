/*
 * Keeps one banner, one interstitial and one rewarded ad, and replaces each with a new object for
 * the next load. Init configures and starts the ad service; InitializationCompleted then opens the
 * gate, adsInitializationCompleted, that the load methods check, and requests the first video ads.
 * Banners load when the splash ends, when the active scene changes, or at the end of
 * initialization if the splash went first. Show calls wrap the caller's actions in shared holders,
 * because several ad events can end the same show and an action must not run twice. Interstitial
 * and rewarded shows share one record of the last video ad, which spaces out the interstitials.
 */
#include "app/services/GooglePlayAdsManager.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/BannerAd.hpp"
#include "engine/services/InterstitialAd.hpp"
#include "engine/services/RewardedAd.hpp"

namespace Tintora::Core {
namespace {

std::string Tagged(const std::string& message) { return std::string(GooglePlayAdsManager::TAG) + message; }
void Info(const std::string& message) { Engine::Log(Tagged(message)); }
void Error(const std::string& message) { Engine::LogError(Tagged(message)); }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
std::string Name(RewardedAdType type) { return ToString(type); }

}  // namespace

// The caller's three actions for one rewarded show; the first outcome to arrive wins and the
// others are dropped, so exactly one runs.
struct GooglePlayAdsManager::RewardedOutcome {
    Action onComplete;
    Action onClosed;
    Action notLoaded;
    bool done = false;

    void Complete() { Run(onComplete); }
    void Closed() { Run(onClosed); }
    void NotLoaded() { Run(notLoaded); }

private:
    void Run(Action& which) {
        if (done) return;
        done = true;
        // The chosen action is moved out and the others are dropped before it runs, so whatever
        // they captured is released, and an action that leads back here finds done already set.
        Action action = std::move(which);
        onComplete = nullptr;
        onClosed = nullptr;
        notLoaded = nullptr;
        if (action) action();
    }
};

GooglePlayAdsManager::GooglePlayAdsManager() = default;
GooglePlayAdsManager::~GooglePlayAdsManager() = default;

void GooglePlayAdsManager::Init() {
    // The flag is not cleared when initialization completes, so a later Init cannot subscribe to
    // scene changes a second time.
    if (adsInitializing) return;
    adsInitializing = true;
    Info("Start initializing.");

    // The stand-in raises every ad event on the main thread already.
    Engine::AdsRequestConfiguration requestConfiguration;
    if (config.useTestingDevices) requestConfiguration.testDeviceIds = config.testDeviceIds;
    if (config.childDirected) {
        requestConfiguration.maxAdContentRating = "G";
        requestConfiguration.tagForChildDirectedTreatment = true;
        requestConfiguration.tagForUnderAgeOfConsent = true;
    }
    // Set before Initialize, because the first ad requests go out from its completion callback.
    Engine::AdsService::SetRequestConfiguration(requestConfiguration);

    std::weak_ptr<int> alive = life_;
    Engine::AdsService::Initialize([this, alive] {
        if (!alive.expired()) InitializationCompleted();
    });

    // This handler has no life token; OnDestroy removes it through the owner passed as the last
    // argument.
    Engine::SceneManager::activeSceneChanged().Subscribe([this](Engine::Scene*, Engine::Scene*) { RefreshBanner(); },
                                                         this);
    subscribedToScenes_ = true;

    if (Dialogs::CommonUiManager* ui = uiManager) {
        ui->SetSplashScreenCompletedAction([this, alive] {
            if (alive.expired()) return;
            // Remembered because LoadBanner is refused while the service is still starting;
            // InitializationCompleted reads it and loads the banner then.
            splashHidden_ = true;
            LoadBanner();
        });
    }
}

void GooglePlayAdsManager::InitializationCompleted() {
    // Must come first: the two requests below return without loading while this is false.
    adsInitializationCompleted = true;
    Info("Initialization completed");
    RequestRewarded(RewardedAdType::GetAdPicture);
    RequestInterstitial();
    // The splash went before the service was ready: that banner load was refused, do it now.
    if (splashHidden_) LoadBanner();
}

Engine::AdRequest GooglePlayAdsManager::MakeRequest() const {
    Engine::AdRequest request;
    // The "npa" extra asks for non-personalised ads, in addition to the child-directed tags that
    // Init sets for the whole service.
    if (config.childDirected) request.extras["npa"] = "1";
    return request;
}

bool GooglePlayAdsManager::IsMenuSceneLoaded() const {
    // Without a config this is false, so BannerUnitId picks the colouring scene's unit unless test
    // ads are on.
    return gameConfig && Engine::SceneManager::IsLoaded(gameConfig->scenesConfig.menuScene);
}

std::string GooglePlayAdsManager::BannerUnitId() const {
    if (config.isTesting) return config.BannerTestIdAndroid();
    return IsMenuSceneLoaded() ? config.BannerUnitIdAndroid() : config.bannerUnitIdGooglePlayOnColoringScene;
}

std::string GooglePlayAdsManager::InterstitialUnitId() const { return config.InterstitialUnitId(); }
std::string GooglePlayAdsManager::RewardedUnitId() const { return config.RewardedUnitId(); }

void GooglePlayAdsManager::StopSounds() {
    if (SoundsVibroManager* sounds = soundsManager) sounds->StopSound();
}

void GooglePlayAdsManager::RequestInterstitial() {
    if (!adsInitializationCompleted) return;
    // Replacing an ad on screen would drop its caller's action; its close asks for the next.
    if (_interstitialAd && _interstitialAd->isShowing()) return;
    _interstitialAd.reset();
    Info("Load Interstitial ad.");
    _interstitialAd = std::make_unique<Engine::InterstitialAd>(InterstitialUnitId());
    _interstitialAd->onLoaded = [] { Info("Interstitial ad successfully loaded."); };
    // A failed load is only logged. The next attempt comes when CanShowInterstitialAd or
    // ShowInterstitial finds no ad ready to show.
    _interstitialAd->onFailedToLoad = [](const Engine::AdError& error) {
        Error("Interstitial Ad Failed To Load! Code: " + std::to_string(error.code) + " Message: " + error.message +
              ".");
    };
    _interstitialAd->Load(MakeRequest());
}

void GooglePlayAdsManager::RequestRewarded(RewardedAdType type) {
    if (!adsInitializationCompleted) return;
    // Only GetAdPicture has an ad unit; anything else would ask with an empty unit id.
    if (type != RewardedAdType::GetAdPicture) return;
    // An ad on screen still holds the handlers for its caller's outcome, so it is kept; its close
    // or failure asks for the next one.
    if (_rewardedAdPicture && _rewardedAdPicture->isShowing()) return;
    Info("Load rewarded ad " + Name(type) + ".");
    _rewardedAdPicture.reset();
    _rewardedAdPicture = std::make_unique<Engine::RewardedAd>(RewardedUnitId());
    _rewardedAdPicture->onLoaded = [type] { Info("Rewarded Ad " + Name(type) + " successfully loaded."); };
    _rewardedAdPicture->onFailedToLoad = [type](const Engine::AdError& error) {
        Error("Rewarded Ad " + Name(type) + " failed to load an ad with error : " + error.message);
    };
    _rewardedAdPicture->Load(MakeRequest());
}

bool GooglePlayAdsManager::CanShowBanner() {
    // Until the player has opened a first picture no banner loads, and no room is reserved for
    // one.
    return adsInitializationCompleted && gameConfig && gameConfig->IsFirstPictureOpened();
}

void GooglePlayAdsManager::LoadBanner() {
    const bool canShow = CanShowBanner();
    Info(std::string("Try show banner ad. Can show - ") + TrueFalse(canShow));
    // Past this point gameConfig is known to be set, since CanShowBanner checks it; the size call
    // below relies on that.
    if (!canShow) return;
    Info(std::string("Load Banner Ad - ") + (IsMenuSceneLoaded() ? "Menu" : "Puzzle"));
    // A banner is replaced rather than reused, because the unit id depends on whether the menu
    // scene is loaded.
    if (_bannerView) {
        Info("Destroying banner ad.");
        _bannerView.reset();
    }
    const std::string unitId = BannerUnitId();
    _bannerView = std::make_unique<Engine::BannerAd>(unitId);
    _bannerView->onLoaded = [] { Info("Banner Loaded"); };
    _bannerView->onFailedToLoad = [this](const Engine::AdError& error) {
        Error("Banner Failed To Load! Code: " + std::to_string(error.code) + ". Message: " + error.message + ".");
        // No banner shows: the room kept free for it would stay blank under the screens.
        if (gameConfig) gameConfig->SetBannerSize(0.0f);
    };
    // Known before the banner loads, so layouts move above it at once.
    gameConfig->SetBannerSize(static_cast<float>(_bannerView->heightInPixels()));
    Info("Load Banner ad. Unit ad - " + unitId);
    _bannerView->Load(MakeRequest());
}

// Runs on each change of the active scene, so the banner is rebuilt with the unit id for the
// scenes now loaded.
void GooglePlayAdsManager::RefreshBanner() {
    Info("Refresh Banner ad.");
    LoadBanner();
}

// True hides and false shows. The banner object and the size stored in gameConfig stay as they
// are, so layouts keep its room while it is hidden.
void GooglePlayAdsManager::HideBannerState(bool state) {
    if (!_bannerView) return;
    Info(std::string("Hide Banner State - ") + TrueFalse(state));
    if (state)
        _bannerView->Hide();
    else
        _bannerView->Show();
}

bool GooglePlayAdsManager::CanShowInterstitialAd() {
    if (!adsInitializationCompleted || !gameConfig || !gameConfig->IsFirstPictureOpened()) return false;
    // Asking has an effect: with no ad ready to show, this starts a load and answers false, so a
    // later call can succeed.
    if (!_interstitialAd || !_interstitialAd->CanShow()) {
        RequestInterstitial();
        return false;
    }
    // The limit itself counts as enough: with a time-out of 60 s, 59.9 s since the last video ad
    // gives false and 60 s gives true.
    return SecondsSinceLastVideoAd() >= static_cast<double>(config.videoAdTimeoutSecs);
}

void GooglePlayAdsManager::ShowInterstitial(Action onClosed) {
    Info("Try show interstitial ad.");
    // The action sits in a shared holder because the closed and failed handlers each have a copy
    // of runClosed. The first to run empties the holder and the other finds nothing to call.
    auto pending = std::make_shared<Action>(std::move(onClosed));
    auto runClosed = [pending] {
        Action action = std::move(*pending);
        *pending = nullptr;
        if (action) action();
    };
    // The same rules as CanShowInterstitialAd, so a caller that skipped the question cannot
    // show an ad before the first picture or too soon after the last one.
    if (!gameConfig || !gameConfig->IsFirstPictureOpened() ||
        SecondsSinceLastVideoAd() < static_cast<double>(config.videoAdTimeoutSecs)) {
        Info("Interstitial ad held back: no picture opened yet or too soon after the last video ad.");
        // The caller's action runs even when no ad is shown, so a flow that continues in onClosed
        // is not left waiting.
        runClosed();
        return;
    }
    if (adsInitializationCompleted && _interstitialAd && _interstitialAd->CanShow()) {
        Info("Show interstitial ad.");
        StopSounds();
        _interstitialAd->onClosed = [this, runClosed] {
            Info("Interstitial ad full screen content closed. Request new Interstitial Ad.");
            RequestInterstitial();
            // The time is recorded at the close, not at the start. With a 60 s time-out, an ad
            // opened at second 100 and closed at 130 allows the next one from 190. A failed show
            // records nothing.
            UpdateLastTimeVideoAdShowed();
            runClosed();
        };
        _interstitialAd->onFailedToShow = [this, runClosed](const Engine::AdError& error) {
            Error("Interstitial ad failed to open full screen content with error : " + error.message +
                  ". Request new Interstitial Ad.");
            RequestInterstitial();
            runClosed();
        };
        _interstitialAd->Show();
        return;
    }
    // Before initialization no load is tried, and the caller's action still runs below.
    if (adsInitializationCompleted) {
        Error("Interstitial ad is not ready yet. Request new interstitial ad.");
        RequestInterstitial();
    }
    runClosed();
}

bool GooglePlayAdsManager::CanShowRewardedAd(RewardedAdType type) {
    // For types other than GetAdPicture the answer is false, and RequestRewarded ignores them too,
    // so nothing is loaded.
    if (type == RewardedAdType::GetAdPicture && _rewardedAdPicture && _rewardedAdPicture->CanShow()) return true;
    RequestRewarded(type);
    return false;
}

void GooglePlayAdsManager::ShowRewarded(RewardedAdType type, Action onComplete, Action onClosed, Action notLoaded,
                                        const std::string& place) {
    (void)place;
    // Set before any check, so it names the last type asked for, even when no ad was shown.
    rewardedAdTypeNowShowed = type;
    Info("Try show rewarded Ad.");
    // Shared by the three handlers below, so the outcome lives as long as one of them, or the
    // delayed close, may still report.
    auto outcome = std::make_shared<RewardedOutcome>();
    outcome->onComplete = std::move(onComplete);
    outcome->onClosed = std::move(onClosed);
    outcome->notLoaded = std::move(notLoaded);
    if (!adsInitializationCompleted) {
        // No request follows here, unlike the other not-ready path, because RequestRewarded does
        // nothing before initialization completes.
        outcome->NotLoaded();
        return;
    }
    if (type == RewardedAdType::GetAdPicture && _rewardedAdPicture && _rewardedAdPicture->CanShow()) {
        StopSounds();
        // onComplete runs when the reward arrives, without waiting for the close. The next ad is
        // not loaded here; that happens after the close.
        _rewardedAdPicture->onUserEarnedReward = [this, outcome, type](const Engine::AdReward&) {
            UpdateLastTimeVideoAdShowed();
            if (gameConfig) gameConfig->IncrementRewardedWatched();
            Info("Rewarded Ad " + Name(type) + " completed. Request new rewarded Ad.");
            outcome->Complete();
        };
        _rewardedAdPicture->onClosed = [this, outcome, type] {
            Info("Rewarded Ad " + Name(type) + " full screen content closed. Load new ad.");
            // The close is reported after a delay, so a reward event that arrives shortly after it
            // still wins. If the reward came first, the later Closed() does nothing and only the
            // new request matters. When the routine cannot run, both steps are done at once.
            if (!Engine::StartCoroutine(this, RewardedClosedLater(outcome, type)).IsRunning()) {
                outcome->Closed();
                RequestRewarded(type);
            }
        };
        _rewardedAdPicture->onFailedToShow = [this, outcome, type](const Engine::AdError& error) {
            Error("Rewarded Ad " + Name(type) + " failed to open full screen content with error : " + error.message);
            // A failed show counts as not loaded, so the caller gets notLoaded rather than
            // onClosed. Neither the video time nor the rewarded count changes.
            outcome->NotLoaded();
            RequestRewarded(type);
        };
        _rewardedAdPicture->Show();
        return;
    }
    Error("Rewarded Ad " + Name(type) + " is not ready yet. Request new rewarded ad.");
    outcome->NotLoaded();
    RequestRewarded(type);
}

// The outcome is taken by value so that the suspended routine owns a share of it; the ad whose
// handler started the routine may be replaced during the wait.
Engine::Routine GooglePlayAdsManager::RewardedClosedLater(std::shared_ptr<RewardedOutcome> outcome,
                                                          RewardedAdType type) {
    co_await Engine::WaitForSecondsRealtime(kRewardedClosedDelay);
    outcome->Closed();
    RequestRewarded(type);
}

void GooglePlayAdsManager::OnDestroy() {
    // The scene handler holds a plain this pointer, so it must be removed before the manager goes.
    // The flag skips this when Init never ran.
    if (subscribedToScenes_) Engine::SceneManager::activeSceneChanged().UnsubscribeOwner(this);
    subscribedToScenes_ = false;
    // Dropping the ads here also drops their handlers, which capture this without a life token.
    _bannerView.reset();
    _interstitialAd.reset();
    _rewardedAdPicture.reset();
}

}  // namespace Tintora::Core
