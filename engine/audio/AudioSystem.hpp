#pragma once
// The one SDL_mixer device behind every clip and source. It opens on first use; when no audio
// device can be opened it says so once and falls back to SDL's dummy driver, so clips still load
// and play (silently) and nothing downstream needs a second code path. It closes itself when
// the app quits.
#include <string>

namespace Engine {

class AudioClip;
class AudioSource;

class AudioSystem {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 16;  // sound-effect channels

    // True once a device (real or dummy) is open; false only when even the dummy one failed.
    static bool Open();
    static bool isOpen();
    // True when the fallback to the dummy driver was taken.
    static bool isSilent();
    // Stops everything, frees the decoded data of every clip (they then play nothing) and
    // closes the device. Safe to call when not open.
    static void Shutdown();

    // --- used by AudioClip and AudioSource ---
    static void RegisterClip(AudioClip* clip);
    static void UnregisterClip(AudioClip* clip);
    static AudioSource* musicOwner();
    static void SetMusicOwner(AudioSource* source);
};

}  // namespace Engine
