#include "app/game/GameManagerCore.hpp"

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "engine/core/Scene.hpp"

namespace Tintora::Core {

AdsManager* GameManagerCore::adsManager() const {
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

}  // namespace Tintora::Core
