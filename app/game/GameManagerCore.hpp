#pragma once
// The app object's base: the configuration and the managers every screen reaches through it.
#include <memory>

#include "engine/core/Component.hpp"

namespace Tintora::Configs {
class AudioConfig;
class GameConfig;
}  // namespace Tintora::Configs
namespace Tintora::Dialogs {
class CommonUiManager;
}

namespace Tintora::Core {

class AdsManager;
class AdMobConsentManager;
class AnalyticsManager;
class IosTrackingManager;
class MusicManager;
class NotificationsManager;
class SoundsVibroManager;

class GameManagerCore : public Engine::Component {
    ENGINE_COMPONENT(GameManagerCore)

public:
    // Shared with the managers that read them, so a copy of the app object that goes away
    // never leaves them pointing at nothing.
    std::shared_ptr<Configs::GameConfig> config;
    Engine::Ref<AdsManager> googlePlayAdsManager;
    Engine::Ref<AdsManager> appGalleryAdsManager;
    Engine::Ref<NotificationsManager> notificationsManager;
    Engine::Ref<MusicManager> musicManager;
    Engine::Ref<SoundsVibroManager> soundVibroManager;
    Engine::Ref<AdMobConsentManager> consentManager;
    Engine::Ref<IosTrackingManager> iosTrackingManager;
    Engine::Ref<AnalyticsManager> analytics;
    Engine::Ref<Dialogs::CommonUiManager> uiManager;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // The sound settings; the click-sound and music managers read them.
    std::shared_ptr<Configs::AudioConfig> audioConfig;

    // The ad manager of the build's store.
    AdsManager* adsManager() const;

    // The menu scene, added to the open ones without waiting for it.
    virtual void LoadMenuScene();
    void PlayMusic();
};

}  // namespace Tintora::Core
