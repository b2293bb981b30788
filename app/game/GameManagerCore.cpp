/*
 * Chooses the ad manager by the configured market, starts the menu scene and the music when what
 * they need is present, and lists the manager references for the engine's visitor.
 */
#include "app/game/GameManagerCore.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Core/NotificationsManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/services/AdMobConsentManager.hpp"
#include "app/services/IosTrackingManager.hpp"
#include "engine/core/Scene.hpp"

namespace Tintora::Core {

AdsManager* GameManagerCore::adsManager() const {
    // Without a config the choice falls to the Google Play manager, as for the other markets; the
    // result is null when the chosen reference is empty.
    if (config && config->buildMarket == Configs::BuildMarket::AppGallery) return appGalleryAdsManager.get();
    return googlePlayAdsManager.get();
}

void GameManagerCore::LoadMenuScene() {
    if (!config) return;
    Engine::SceneManager::LoadSceneAsync(config->scenesConfig.menuScene, Engine::LoadSceneMode::Additive);
}

void GameManagerCore::PlayMusic() {
    if (MusicManager* music = musicManager.get()) music->PlayMusicClipIfNeeded(true);
}

// Covers each Engine::Ref field of the class, so a new one needs its line here.
void GameManagerCore::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(googlePlayAdsManager);
    visit(appGalleryAdsManager);
    visit(notificationsManager);
    visit(musicManager);
    visit(soundVibroManager);
    visit(consentManager);
    visit(iosTrackingManager);
    visit(analytics);
    visit(uiManager);
}

}  // namespace Tintora::Core
