#pragma once
// Sound switches kept in the preferences, and the click-sound settings.
#include <string>
#include <vector>

namespace Tintora::Configs {

class AudioConfig {
public:
    bool musicOn = true;
    bool soundOn = true;
    bool vibroOn = true;
    bool notificationsOn = true;
    bool muteSoundsOnColoringSceneWhenMusicEnabled = true;
    // Clip files, relative to the assets folder.
    std::string click, win, startColoring, backToMenu;
    std::vector<std::string> colorComplete;
    std::string magic, menuMusicClip;
    std::vector<std::string> musicClips;
    float volume = 0.1f;
    float clickVolume = 0.1f;
    std::string _prevClipName;

    void InitSoundConfig();
    bool ToggleMusic();
    bool ToggleSound();
    bool ToggleVibro();
    bool ToggleNotification();
    void TurnOffMusic();
    // Sound off, or muted on the colouring scene (scene id 1) while music plays.
    bool NotNeedPlaySound(int currentSceneId) const;

    bool MusicOn() const { return musicOn; }
    bool SoundOn() const { return soundOn; }
    bool VibroOn() const { return vibroOn; }
    bool NotificationsOn() const { return notificationsOn; }
    bool MuteSoundsOnColoringSceneWhenMusicEnabled() const { return muteSoundsOnColoringSceneWhenMusicEnabled; }

    // The authoring values only.
    template <class V>
    void Visit(V& v) {
        v("muteSoundsOnColoringSceneWhenMusicEnabled", muteSoundsOnColoringSceneWhenMusicEnabled);
        v("click", click);
        v("win", win);
        v("startColoring", startColoring);
        v("backToMenu", backToMenu);
        v("colorComplete", colorComplete);
        v("magic", magic);
        v("menuMusicClip", menuMusicClip);
        v("musicClips", musicClips);
        v("volume", volume);
        v("clickVolume", clickVolume);
    }
};

}  // namespace Tintora::Configs
