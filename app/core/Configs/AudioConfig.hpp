#pragma once
// Sound switches kept in the preferences, and the click-sound settings.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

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

    // Each plays its clip once on `source`, unless NotNeedPlaySound(currentSceneId).
    void PlayClick(Engine::AudioSource& source, int currentSceneId);
    void PlayWin(Engine::AudioSource& source, int currentSceneId);
    void PlayBackToMenu(Engine::AudioSource& source, int currentSceneId);
    void PlayStartColoring(Engine::AudioSource& source, int currentSceneId);
    void PlayMagic(Engine::AudioSource& source, int currentSceneId);
    // Never the same clip twice in a row while the list has two or more.
    void PlayColorComplete(Engine::AudioSource& source, int currentSceneId);
    void StopSound(Engine::AudioSource& source);

    // A clip file of this config, loaded on first use and kept; null for an empty name.
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& file);
    // The name a clip file goes by: its file name without folder and extension.
    static std::string ClipName(const std::string& file);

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

private:
    void PlayOnce(Engine::AudioSource& source, int currentSceneId, const std::string& file, float volumeScale);

    std::map<std::string, std::shared_ptr<Engine::AudioClip>> loadedClips;
};

}  // namespace Tintora::Configs
