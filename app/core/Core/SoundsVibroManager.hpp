#pragma once
// The shared player of short effect sounds that every screen asks for through the app object.
#include "engine/core/Component.hpp"

namespace Engine {
class AudioSource;
}
namespace Tintora::Configs {
class AudioConfig;
class GameConfig;
}  // namespace Tintora::Configs

namespace Tintora::Core {

class SoundsVibroManager : public Engine::Component {
    ENGINE_COMPONENT(SoundsVibroManager)

public:
    Configs::AudioConfig* config = nullptr;
    Engine::Ref<Engine::AudioSource> audioSource;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    // Set by the app object: tells which scene is current (the colouring scene may mute sounds).
    const Configs::GameConfig* gameConfig = nullptr;

    void PlayClick();
    void PlayWin();
    void PlayStartColoring();
    void PlayBackToMenu();
    void PlayColorComplete();
    void PlayMagic();
    // Before an ad shows.
    void StopSound();
    // A desktop has no vibration motor: these do nothing, and the heavy one (the settings'
    // vibration switch) says so in the log through the handheld stand-in.
    void PlayVibroMedium() {}
    void PlayVibro50() {}
    void PlayVibroHeavy();

private:
    int SceneId() const;
    void Play(void (Configs::AudioConfig::*sound)(Engine::AudioSource&, int));
};

}  // namespace Tintora::Core
