/*
 * Gathers authored settings and saved state in one object that is read through small getters.
 * Visit hands the authored settings to a visitor by name, while InitGameConfig fills the saved
 * flags, counters and banner size. The members are public, and writing one directly changes memory
 * only; a value that must outlast the run has to go through a setter that saves it.
 */
#pragma once
// The app's flags and the counters kept in the preferences.
#include <functional>

#include "app/core/Configs/AppDataConfig.hpp"
#include "app/core/Configs/BuildMarket.hpp"
#include "app/core/Configs/ScenesConfig.hpp"
#include "engine/core/Event.hpp"

namespace Tintora::Configs {

class GameConfig {
public:
    // Two below the largest 32-bit int. The stored id stops here, so adding one to it cannot
    // overflow.
    static constexpr int MaxSessionId = 2147483645;

    bool useOnlyFreeMode = true;
    bool useOfflineData = false;
    bool isTesting = false;
    bool useTestStruct = false;
    bool useTestNotifications = false;
    bool isTestingConsent = false;
    bool resetConsentOnLaunchApp = false;
    ScenesConfig scenesConfigTest;
    ScenesConfig scenesConfig;
    AppDataConfig appData;
    bool isTablet = false;
    // This false lasts only until SetInitValues runs, where a missing preference reads as on.
    bool notificationsOn = false;
    bool isFirstSession = true;
    int sessionId = 0;
    int rewardedWatched = 0;
    bool isFirstPictureOpened = false;
    float _bannerSizePx = 0.0f;
    // Set together with _bannerSizePx: both hold the same number after InitGameConfig or
    // SetBannerSize.
    float _currentOffset = 0.0f;
    Engine::Event<float> onOffsetChange;
    int currentSceneId = 0;
    Configs::BuildMarket buildMarket = Configs::BuildMarket::GooglePlay;

    void InitGameConfig();
    void SetInitValues();
    void SetIsTablet();
    void IncrementSessionId();
    void IncrementRewardedWatched();
    void SetFirstPictureOpened();
    void SetNotificationsState(bool state);
    // `updateState` hears the new value (the notifications manager's UpdateState).
    bool ToggleNotification(const std::function<void(bool)>& updateState = {});
    // Changes of one pixel or less are ignored.
    void SetBannerSize(float newSize);

    bool NotificationsOn() const { return notificationsOn; }
    float CurrentOffset() const { return _currentOffset; }
    bool IsFirstSession() const { return isFirstSession; }
    bool IsFirstPictureOpened() const { return isFirstPictureOpened; }
    int SessionId() const { return sessionId; }
    int RewardedWatched() const { return rewardedWatched; }
    bool IsTablet() const { return isTablet; }
    Configs::BuildMarket BuildMarket() const { return buildMarket; }
    void SetBuildMarket(Configs::BuildMarket market) { buildMarket = market; }
    // The struct flag counts only in testing: useTestStruct true with isTesting false still
    // answers false.
    bool UseTestStruct() const { return isTesting && useTestStruct; }

    // The authoring values only.
    template <class V>
    void Visit(V& v) {
        // The string is the key the visitor sees, so renaming it breaks the match with data that
        // uses the old key.
        v("useOnlyFreeMode", useOnlyFreeMode);
        v("useOfflineData", useOfflineData);
        v("isTesting", isTesting);
        v("useTestStruct", useTestStruct);
        v("useTestNotifications", useTestNotifications);
        v("isTestingConsent", isTestingConsent);
        v("resetConsentOnLaunchApp", resetConsentOnLaunchApp);
        v("scenesConfigTest", scenesConfigTest);
        v("scenesConfig", scenesConfig);
        v("appData", appData);
        v("buildMarket", buildMarket);
    }
};

}  // namespace Tintora::Configs
