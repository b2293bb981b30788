#pragma once
// Plays clips: Play() puts its clip on the one music stream (a source that starts music takes
// the stream from whichever source had it), PlayOneShot() plays a clip once on a free effect
// channel. Volume fades are tweens, stepped with the frame like every other tween.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

struct Mix_Chunk;

namespace Engine {

class AudioClip;

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    // A copy takes the settings, not what is playing.
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the music this source plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // 0..1; applies at once to what this source plays.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    // From the start; a clip that did not load plays nothing.
    void Play();
    // Stops the music and the one-shots of this source.
    void Stop();
    void Pause();
    void UnPause();
    // The music of this source is playing (not paused, not ended, not taken over).
    bool isPlaying() const;
    // Position in the music, in seconds; 0 when this source plays none.
    float time() const;

    // Plays `clip` once at volume × volumeScale. Returns the channel, or -1 when nothing plays.
    // When every channel is busy the oldest sound gives way.
    int PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // Volume fades (linear, scaled time by default; the handle can change both). Kill-by-target
    // with this source stops them.
    Tween FadeTo(float endVolume, float duration);
    // From silence up to `endVolume`, starting the music when it is not playing.
    Tween FadeIn(float duration, float endVolume = 1.0f);
    // Down to silence, then Stop(). An OnComplete set on the handle replaces that Stop().
    Tween FadeOut(float duration);
    // Returns how many fades were stopped.
    int KillFades();

protected:
    void OnDisable() override;

private:
    struct Shot {
        int channel;
        Mix_Chunk* chunk;
        float scale;
    };
    bool OwnsMusic() const;
    void PruneShots();
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    Engine::PerInstance<bool> paused_{false};
    Engine::PerInstance<std::vector<Shot>> shots_;
};

}  // namespace Engine
