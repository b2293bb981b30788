#include "engine/audio/AudioSystem.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

#include <dlfcn.h>

namespace Engine {

namespace {

enum class State { Closed, Open, Failed };

struct System {
    State state = State::Closed;
    bool silent = false;
    bool hintSet = false;
    uint64_t quitSub = 0;
    std::vector<AudioClip*> clips;
    AudioSource* musicOwner = nullptr;
};

// Never destroyed: sources that die during static destruction still ask it.
System& Sys() {
    static System* s = new System;
    return *s;
}

// ALSA prints each step of a failed device search to stderr (eight lines on a machine without
// a sound card); the one line that matters is our own warning below. SDL loads ALSA at run
// time, so its error handler is reached the same way.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SilentAlsaError);
        // Kept loaded: SDL opens the same library, with the handler in place.
        return true;
    }();
    (void)done;
}

bool TryOpenDevice(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(AudioSystem::SampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

bool AudioSystem::Open() {
    System& s = Sys();
    if (s.state == State::Open) return true;
    if (s.state == State::Failed) return false;

    // Every shipped clip is OGG Vorbis.
    Mix_Init(MIX_INIT_OGG);
    std::string error;
    if (!TryOpenDevice(error)) {
        LogWarning("Audio: no audio device (" + error + "); sound is off");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        s.hintSet = true;
        s.silent = true;
        std::string dummyError;
        if (!TryOpenDevice(dummyError)) {
            LogError("Audio: even the dummy audio driver failed (" + dummyError + ")");
            s.state = State::Failed;
            Mix_Quit();
            return false;
        }
    }
    Mix_AllocateChannels(Channels);
    s.state = State::Open;
    s.quitSub = Application::quitting().Subscribe([] { AudioSystem::Shutdown(); });
    return true;
}

bool AudioSystem::isOpen() { return Sys().state == State::Open; }

bool AudioSystem::isSilent() { return Sys().silent; }

void AudioSystem::Shutdown() {
    System& s = Sys();
    if (s.state == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (AudioClip* c : s.clips) c->Unload();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Mix_Quit();
    }
    if (s.quitSub) Application::quitting().Unsubscribe(s.quitSub);
    s.quitSub = 0;
    if (s.hintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    s.state = State::Closed;
    s.silent = false;
    s.hintSet = false;
    s.musicOwner = nullptr;
}

void AudioSystem::RegisterClip(AudioClip* clip) { Sys().clips.push_back(clip); }

void AudioSystem::UnregisterClip(AudioClip* clip) {
    auto& v = Sys().clips;
    v.erase(std::remove(v.begin(), v.end(), clip), v.end());
}

AudioSource* AudioSystem::musicOwner() { return Sys().musicOwner; }

void AudioSystem::SetMusicOwner(AudioSource* source) { Sys().musicOwner = source; }

}  // namespace Engine
