#pragma once
// The first scene's ads part: both stores' ad managers, the consent and tracking steps on the
// app object, and the two rewarded-ad result dialogs on the shared dialogs' canvas.
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Core {
class AdsManager;
class AdMobConsentManager;
class AnalyticsManager;
class AppGalleryAdsManager;
class GooglePlayAdsManager;
class IosTrackingManager;
class SoundsVibroManager;
}  // namespace Tintora::Core
namespace Tintora::Dialogs {
class CommonUiManager;
class RewardedVideoClosedDialog;
class RewardedVideoNotLoaded;
}  // namespace Tintora::Dialogs

namespace Tintora::Scenes {

struct StartAdsInputs {
    // The app object; the managers go on children of it, so they live as long as it does.
    Engine::GameObject* host = nullptr;
    // A full-screen UI rect the dialogs fill (the shared dialogs' canvas); null: no dialogs.
    Engine::Transform* dialogsParent = nullptr;
    Dialogs::CommonUiManager* uiManager = nullptr;
    Configs::GameConfig* gameConfig = nullptr;
    Core::SoundsVibroManager* soundsManager = nullptr;
    Core::AnalyticsManager* analytics = nullptr;
    // Canvas units per unit of the UI theme (3 on a canvas with a 1080-wide reference).
    float unit = 3.0f;
    // Read into both ad managers' AdsConfig.
    std::string adsConfigFile = "ads.json";
};

struct StartAds {
    Core::GooglePlayAdsManager* googlePlayAdsManager = nullptr;
    Core::AppGalleryAdsManager* appGalleryAdsManager = nullptr;
    // The one of the build's store (GameConfig.buildMarket), which the consent step starts.
    Core::AdsManager* adsManager = nullptr;
    Core::AdMobConsentManager* consentManager = nullptr;
    Core::IosTrackingManager* iosTrackingManager = nullptr;
    Dialogs::RewardedVideoNotLoaded* rewardedNotLoadedDialog = nullptr;
    Dialogs::RewardedVideoClosedDialog* rewardedClosedDialog = nullptr;
};

// Builds and wires everything above; the dialogs are also set on the shell's fields.
StartAds BuildStartAds(const StartAdsInputs& inputs);

// The two dialogs alone, hidden, under `parent`, acting through `adsManager`.
void BuildRewardedDialogs(Engine::Transform* parent, Core::AdsManager* adsManager, Dialogs::CommonUiManager* uiManager,
                          float unit, Dialogs::RewardedVideoNotLoaded** notLoaded,
                          Dialogs::RewardedVideoClosedDialog** closed);

}  // namespace Tintora::Scenes
