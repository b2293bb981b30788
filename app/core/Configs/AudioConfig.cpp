/*
 * Keeps the player's sound switches in step with the saved preferences and plays the configured
 * clips. The Play methods first ask NotNeedPlaySound, then fetch the clip through Clip, which
 * loads a file once and keeps it. InitSoundConfig has to run before the saved music, sound and
 * vibration switches count; until then the defaults apply.
 */
#include "app/core/Configs/AudioConfig.hpp"

#include <filesystem>
#include <random>

#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Configs {

using Engine::Prefs;
using Utils::CommonStrings;

namespace {
// Flips the switch, saves it at once as 1 or 0 and returns the new state.
bool Flip(bool& flag, const char* key) {
    flag = !flag;
    Prefs::SetInt(key, flag ? 1 : 0);
    return flag;
}
}  // namespace

void AudioConfig::InitSoundConfig() {
    // Without a saved value the switch is on; a saved value other than 1 means off.
    musicOn = Prefs::GetInt(CommonStrings::MusicKey, 1) == 1;
    soundOn = Prefs::GetInt(CommonStrings::SoundKey, 1) == 1;
    vibroOn = Prefs::GetInt(CommonStrings::VibroKey, 1) == 1;
}

bool AudioConfig::ToggleMusic() { return Flip(musicOn, CommonStrings::MusicKey); }
bool AudioConfig::ToggleSound() { return Flip(soundOn, CommonStrings::SoundKey); }
bool AudioConfig::ToggleVibro() { return Flip(vibroOn, CommonStrings::VibroKey); }
bool AudioConfig::ToggleNotification() { return Flip(notificationsOn, CommonStrings::NotificationsKey); }

void AudioConfig::TurnOffMusic() {
    musicOn = false;
    Prefs::SetInt(CommonStrings::MusicKey, 0);
}

bool AudioConfig::NotNeedPlaySound(int currentSceneId) const {
    // With the mute option and music on, scene 1 is silent while scene 2 still plays its sounds.
    return !soundOn || (muteSoundsOnColoringSceneWhenMusicEnabled && currentSceneId == 1 && musicOn);
}

std::shared_ptr<Engine::AudioClip> AudioConfig::Clip(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = loadedClips.find(file);
    if (it != loadedClips.end()) return it->second;
    // A clip that fails to load is kept too, so its error is logged once.
    auto clip = Engine::AudioClip::Load(Utils::Pathes::AssetsFolder() + "/" + file);
    loadedClips.emplace(file, clip);
    return clip;
}

std::string AudioConfig::ClipName(const std::string& file) { return std::filesystem::path(file).stem().string(); }

void AudioConfig::PlayOnce(Engine::AudioSource& source, int currentSceneId, const std::string& file,
                           float volumeScale) {
    // Checked before Clip, so a muted sound does not load its file.
    if (NotNeedPlaySound(currentSceneId)) return;
    if (auto clip = Clip(file)) source.PlayOneShot(clip, volumeScale);
}

void AudioConfig::PlayClick(Engine::AudioSource& source, int id) { PlayOnce(source, id, click, clickVolume); }
void AudioConfig::PlayWin(Engine::AudioSource& source, int id) { PlayOnce(source, id, win, volume); }
void AudioConfig::PlayBackToMenu(Engine::AudioSource& source, int id) { PlayOnce(source, id, backToMenu, volume); }
void AudioConfig::PlayStartColoring(Engine::AudioSource& source, int id) {
    PlayOnce(source, id, startColoring, volume);
}
// Uses a fixed scale of 0.5 and does not follow `volume`.
void AudioConfig::PlayMagic(Engine::AudioSource& source, int id) { PlayOnce(source, id, magic, 0.5f); }

void AudioConfig::PlayColorComplete(Engine::AudioSource& source, int id) {
    if (NotNeedPlaySound(id) || colorComplete.empty()) return;
    // Points into colorComplete, which must not change during this call.
    std::vector<const std::string*> fresh;
    for (const std::string& file : colorComplete)
        if (ClipName(file) != _prevClipName) fresh.push_back(&file);
    // The fallback when no entry differs from the last one, as in a list of one: the first clip
    // plays again.
    const std::string* picked = &colorComplete.front();
    if (!fresh.empty()) {
        static std::mt19937 random{std::random_device{}()};
        picked = fresh[std::uniform_int_distribution<size_t>(0, fresh.size() - 1)(random)];
        // Names are compared without folder or extension, so a/pop.ogg and b/pop.ogg count as the
        // same clip. The name is stored before loading, so a clip that fails to load also counts
        // as the last one.
        _prevClipName = ClipName(*picked);
    }
    if (auto clip = Clip(*picked)) source.PlayOneShot(clip, volume);
}

void AudioConfig::StopSound(Engine::AudioSource& source) { source.Stop(); }

}  // namespace Tintora::Configs
