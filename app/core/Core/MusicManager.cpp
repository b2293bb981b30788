/*
 * Plays menu or game music with fades and keeps it going clip after clip. PlayMusicClipIfNeeded
 * fades the old clip out; when that fade ends, a new clip is picked and started, and WaitEndOfClip
 * chooses each following one. isMenu decides which clips are eligible, and currentClip carries the
 * choice to the wait. PlayMusicClipIfNeeded and ToggleMusic stop running coroutines first, so that
 * two waits do not switch clips against each other.
 */
#include "app/core/Core/MusicManager.hpp"

#include <random>

#include "app/core/Configs/AudioConfig.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Core {

namespace {
// One generator, seeded on first use and shared by all later picks.
std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}
}  // namespace

bool MusicManager::NeedPlayingMusic() const { return config && config->musicOn; }

void MusicManager::PlayMusicClipIfNeeded(bool menu) {
    isMenu = menu;
    // The old wait must end here, or it could switch clips in the middle of the fade-out.
    Engine::StopAllCoroutines(this);
    if (!NeedPlayingMusic() || !audioSource) return;
    // A change of screen that is still fading out gives way to this one.
    audioSource->KillFades();
    // The component may be gone when the fade ends, so the reference is checked first. isMenu is
    // read only then, not when the fade starts.
    audioSource->FadeTo(0.0f, musicFadeInTime).OnComplete([self = Engine::Ref<MusicManager>(this)] {
        if (!self) return;
        self->isMenu ? self->SetMenuClipAndPlay() : self->SetClipAndPlay();
    });
}

void MusicManager::SetMenuClipAndPlay() {
    if (!audioSource) return;
    musicClipIteration = 0;
    musicIsPlaying = true;
    // Picked before the wait starts, because WaitEndOfClip reads the length of currentClip.
    SetRandomNotCurrentClip();
    Engine::StartCoroutine(this, WaitEndOfClip());
    audioSource->KillFades();
    audioSource->FadeTo(1.0f, musicFadeInTime);
}

void MusicManager::SetClipAndPlay() {
    // With no clips listed nothing new starts, and after a fade-out the source stays at volume 0.
    if (!config || config->musicClips.empty()) return;
    SetMenuClipAndPlay();
}

void MusicManager::SetRandomNotCurrentClip() {
    if (!config || !audioSource) return;
    if (isMenu) {
        currentClip = config->Clip(config->menuMusicClip);
    } else {
        const int count = static_cast<int>(config->musicClips.size());
        if (count == 0) {
            currentClip.reset();
        } else {
            std::uniform_int_distribution<int> pick(0, count - 1);
            // With three clips and lastIndex 1, a draw of 1 is repeated until 0 or 2 comes.
            int index = pick(Random());
            // One clip can only follow itself.
            while (count > 1 && index == lastIndex) index = pick(Random());
            lastIndex = index;
            currentClip = config->Clip(config->musicClips[static_cast<size_t>(index)]);
        }
    }
    audioSource->SetClip(currentClip);
    if (currentClip) audioSource->Play();
}

Engine::Routine MusicManager::WaitEndOfClip() {
    // A clip that did not load has no length; waiting for it would pick a clip every frame.
    while (currentClip && currentClip->length() > 0.0f) {
        // In the menu the next pick is the same clip again, so it loops.
        co_await Engine::WaitForSeconds(currentClip->length());
        SetRandomNotCurrentClip();  // at the volume already set: no fade between clips
    }
}

void MusicManager::ToggleMusic(bool musicOn) {
    Engine::StopAllCoroutines(this);
    if (musicOn) {
        // Despite its name this also serves the other screens, since the pick follows isMenu.
        SetMenuClipAndPlay();
        return;
    }
    musicIsPlaying = false;
    if (!audioSource) return;
    audioSource->SetVolume(0.0f);
    audioSource->Stop();
}

void MusicManager::StartFadeOutMusic(float fadingTime) {
    musicIsPlaying = false;
    if (!audioSource) return;
    audioSource->KillFades();
    // The source stops only after the fade; ToggleMusic then also ends the clip wait.
    audioSource->FadeTo(0.0f, fadingTime).OnComplete([self = Engine::Ref<MusicManager>(this)] {
        if (self) self->ToggleMusic(false);
    });
}

void MusicManager::VisitReferences(Engine::ReferenceVisitor& visit) { visit(audioSource); }

}  // namespace Tintora::Core
