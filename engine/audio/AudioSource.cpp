/*
 * Plays music and one-shot effects for one component. The mixer has a single music stream, so
 * AudioSystem records its owner, and the music calls here act only while that owner is this
 * source. Effects are tracked as channel and chunk pairs in shots_, which is pruned before it is
 * used because channels can end or be reused at any time. Fades are tweens that go through
 * SetVolume.
 */
#include "engine/audio/AudioSource.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

namespace Engine {

namespace {

// Maps 0..1 to the mixer's integer range, whose maximum is 128: 0.5 gives 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Fades hold a Ref, so one that outlives its source finds null and does nothing.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Ownership must end before clip_ changes, since time() reads the position through clip_
    // whenever this source owns the stream. One-shots play on.
    if (OwnsMusic()) {
        Mix_HaltMusic();
        AudioSystem::SetMusicOwner(nullptr);
        paused_ = false;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (OwnsMusic()) Mix_VolumeMusic(MixVolume(volume_));
    PruneShots();
    // Each shot keeps its own scale, so source volume 0.5 and scale 0.5 give 0.25, or mixer volume
    // 32.
    for (const Shot& s : shots_) Mix_Volume(s.channel, MixVolume(volume_ * s.scale));
}

bool AudioSource::OwnsMusic() const { return AudioSystem::isOpen() && AudioSystem::musicOwner() == this; }

void AudioSource::Play() {
    if (!clip_ || !clip_->isLoaded() || !AudioSystem::isOpen()) return;
    // The previous owner is not notified; its OwnsMusic simply turns false, and its later Stop or
    // Pause leaves this music alone.
    AudioSystem::SetMusicOwner(this);
    paused_ = false;
    if (Mix_PlayMusic(clip_->music(), loop_ ? -1 : 1) != 0) {
        LogError("Audio: cannot play \"" + clip_->path() + "\": " + Mix_GetError());
        AudioSystem::SetMusicOwner(nullptr);
        return;
    }
    // Starting a stream resets the mixer's music volume.
    Mix_VolumeMusic(MixVolume(volume_));
}

void AudioSource::Stop() {
    if (OwnsMusic()) {
        Mix_HaltMusic();
        AudioSystem::SetMusicOwner(nullptr);
    }
    paused_ = false;
    PruneShots();
    for (const Shot& s : shots_) Mix_HaltChannel(s.channel);
    shots_.clear();
}

void AudioSource::Pause() {
    if (OwnsMusic() && Mix_PlayingMusic()) {
        Mix_PauseMusic();
        paused_ = true;
    }
    PruneShots();
    for (const Shot& s : shots_) Mix_Pause(s.channel);
}

void AudioSource::UnPause() {
    // Only a pause made through this source is resumed; the flag is cleared either way.
    if (OwnsMusic() && paused_) Mix_ResumeMusic();
    paused_ = false;
    PruneShots();
    for (const Shot& s : shots_) Mix_Resume(s.channel);
}

bool AudioSource::isPlaying() const { return OwnsMusic() && !paused_ && Mix_PlayingMusic() != 0; }

float AudioSource::time() const {
    // The mixer counts paused music as playing, so the position stays readable during a pause.
    if (!OwnsMusic() || !Mix_PlayingMusic()) return 0.0f;
    double t = Mix_GetMusicPosition(clip_->music());
    return t > 0.0 ? static_cast<float>(t) : 0.0f;
}

int AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !clip->isLoaded() || !AudioSystem::isOpen()) return -1;
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return -1;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Group -1 means all channels. With none free, the one playing longest is halted and
        // reused, whichever source started it.
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return -1;
        Mix_HaltChannel(channel);
    }
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Set before playback, so the sound does not begin at the level left by the channel's last
    // user.
    Mix_Volume(channel, MixVolume(volume_ * scale));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        LogError("Audio: cannot play \"" + clip->path() + "\": " + Mix_GetError());
        return -1;
    }
    PruneShots();
    shots_.push_back({channel, chunk, scale});
    return channel;
}

void AudioSource::PruneShots() {
    // A channel that finished, or that another source took over, is no longer ours.
    std::erase_if(shots_, [](const Shot& s) {
        // The open check comes first, so a closed device drops the shots without asking the mixer
        // about them.
        return !AudioSystem::isOpen() || Mix_Playing(s.channel) == 0 || Mix_GetChunk(s.channel) != s.chunk;
    });
}

Tween AudioSource::FadeTo(float endVolume, float duration) {
    Ref<AudioSource> self(this);
    // The target is cast to the same Object pointer that KillFades passes, so that the kill finds
    // these tweens.
    return Tweens::To(
               TweenTarget(static_cast<const Object*>(this)), [self] { return self ? self->volume() : 0.0f; },
               [self](float v) {
                   if (self) self->SetVolume(v);
               },
               std::clamp(endVolume, 0.0f, 1.0f), duration)
        .SetEase(Ease::Linear);
}

Tween AudioSource::FadeIn(float duration, float endVolume) {
    // Silence comes before Play, which applies volume_ to the new stream. A paused source counts
    // as not playing, so its music restarts from the beginning.
    SetVolume(0.0f);
    if (!isPlaying()) Play();
    return FadeTo(endVolume, duration);
}

Tween AudioSource::FadeOut(float duration) {
    Ref<AudioSource> self(this);
    // Stop leaves volume_ at the faded level, so a later plain Play is silent until the volume is
    // raised.
    return FadeTo(0.0f, duration).OnComplete([self] {
        if (self) self->Stop();
    });
}

int AudioSource::KillFades() { return Tweens::Kill(static_cast<const Object*>(this)); }

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
