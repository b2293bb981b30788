/*
 * Plays effect sounds by passing the audio source and the current scene id to a method of the
 * audio config. The named methods differ only in the config method they hand to Play. Without a
 * config or an audio source nothing sounds; the heavy vibration needs neither.
 */
#include "app/core/Core/SoundsVibroManager.hpp"

#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/Handheld.hpp"

namespace Tintora::Core {

// Read at each call, so a sound follows the scene current at that moment; 0 without a game config.
int SoundsVibroManager::SceneId() const { return gameConfig ? gameConfig->currentSceneId : 0; }

void SoundsVibroManager::Play(void (Configs::AudioConfig::*sound)(Engine::AudioSource&, int)) {
    if (config && audioSource) (config->*sound)(*audioSource, SceneId());
}

void SoundsVibroManager::PlayClick() { Play(&Configs::AudioConfig::PlayClick); }
void SoundsVibroManager::PlayWin() { Play(&Configs::AudioConfig::PlayWin); }
void SoundsVibroManager::PlayStartColoring() { Play(&Configs::AudioConfig::PlayStartColoring); }
void SoundsVibroManager::PlayBackToMenu() { Play(&Configs::AudioConfig::PlayBackToMenu); }
void SoundsVibroManager::PlayColorComplete() { Play(&Configs::AudioConfig::PlayColorComplete); }
void SoundsVibroManager::PlayMagic() { Play(&Configs::AudioConfig::PlayMagic); }

// Cannot go through Play, since the config's StopSound takes no scene id.
void SoundsVibroManager::StopSound() {
    if (config && audioSource) config->StopSound(*audioSource);
}

void SoundsVibroManager::PlayVibroHeavy() { Engine::Handheld::Vibrate(); }

void SoundsVibroManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(audioSource); }

}  // namespace Tintora::Core
