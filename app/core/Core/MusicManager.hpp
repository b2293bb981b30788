#pragma once
// Background music: the menu clip in the menu; in the colouring screen a random clip of the
// list after every clip, never the same twice in a row. Changes of screen fade out first.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine
namespace Tintora::Configs {
class AudioConfig;
}

namespace Tintora::Core {

class MusicManager : public Engine::Component {
    ENGINE_COMPONENT(MusicManager)

public:
    Configs::AudioConfig* config = nullptr;
    Engine::Ref<Engine::AudioSource> audioSource;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    std::shared_ptr<Engine::AudioClip> currentClip;
    bool musicIsPlaying = false;
    int musicClipIteration = 0;
    float musicFadeInTime = 0.5f;
    int lastIndex = -1;  // the colouring clip playing last; -1 before the first
    bool isMenu = true;

    void PlayMusicClipIfNeeded(bool isMenu);
    virtual void ToggleMusic(bool musicOn);
    void StartFadeOutMusic(float fadingTime);
    bool NeedPlayingMusic() const;

protected:
    virtual void SetMenuClipAndPlay();
    virtual void SetClipAndPlay();
    virtual Engine::Routine WaitEndOfClip();

private:
    void SetRandomNotCurrentClip();
};

}  // namespace Tintora::Core
